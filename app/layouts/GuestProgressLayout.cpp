/*
 * Builds the question whether the learning done on this device should be added to the account,
 * with a refusing button on the left and an accepting one on the right. Both buttons report to a
 * single GuestProgressController on the root, which has to be added before them because their
 * listeners capture its handle. The listeners only pass on the answer; nothing here hides the
 * dialog.
 */
#include "app/layouts/GuestProgressLayout.h"

#include "app/account/GuestProgressController.h"
#include "app/layouts/LayoutKit.h"
#include "app/layouts/Theme.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"

namespace ui = engine::ui;
using namespace kit;

namespace {

ui::Button& answerButton(engine::Node& root, const char* name, bool left, engine::Color fill, engine::Color ink,
                         const char* key, const char* fallback) {
    engine::Node& node = ui::createUiNode(root, name);
    auto& rect = ui::RectTransform::required(node);
    rect.setAnchors({left ? 0.0f : 0.5f, 0}, {left ? 0.5f : 1.0f, 0});
    rect.setPivot({0.5f, 0});
    // The outer side keeps spaceL and the inner side half of spaceS, so the buttons stand one
    // spaceS apart.
    rect.setOffsetMin({left ? theme::spaceL : theme::spaceS / 2, theme::spaceL});
    rect.setOffsetMax({left ? -theme::spaceS / 2 : -theme::spaceL, theme::spaceL + theme::buttonHeight});
    auto& face = panel(node, fill, theme::radiusM);
    auto& button = node.addComponent<ui::Button>();
    // The panel's image is made separately from the button, so it has to be named as the graphic
    // the button acts on.
    button.setTargetGraphic(&face);
    engine::Node& labelNode = kit::fill(node, "Text");
    auto& text = label(labelNode, fallback, theme::fontButton, ink, true, engine::text::HorizontalAlign::Center);
    translate(labelNode, text, key);
    return button;
}

}  // namespace

void buildGuestProgressQuestion(engine::Node& root) {
    if (!ui::RectTransform::of(root)) root.addComponent<ui::RectTransform>();
    auto& rect = ui::RectTransform::required(root);
    rect.setAnchors({0, 1}, {1, 1});
    rect.setPivot({0.5f, 1});
    // Anchored to both top corners, the rect takes its parent's width (0 extra) and hangs
    // kGuestProgressHeight down from the top.
    rect.setSizeDelta({0, kGuestProgressHeight});
    auto& controller = root.addComponent<GuestProgressController>();
    const engine::Handle<GuestProgressController> asked = controller.handle<GuestProgressController>();

    engine::Node& question = ui::createUiNode(root, "Message");
    auto& questionRect = ui::RectTransform::required(question);
    questionRect.setAnchors({0, 0}, {1, 1});
    // The bottom inset covers the button row with a spaceL below and above it, so the text cannot
    // run into the buttons.
    questionRect.setOffsetMin({theme::spaceL, theme::spaceL * 2 + theme::buttonHeight});
    questionRect.setOffsetMax({-theme::spaceL, 0});
    auto& text = label(question, "이 기기에서 한 학습 기록을 계정에 추가할까요?", theme::fontBody, theme::ink, false,
                       engine::text::HorizontalAlign::Center);
    translate(question, text, "n_guest_progress_question");

    answerButton(root, "BtnKeep", true, theme::primarySoft, theme::primaryStrong, "n_guest_progress_keep", "따로 두기")
        .onClick()
        .addListener([asked] {
            // False keeps the device's record apart from the account; true, from the other button,
            // adds it.
            if (asked) asked->Answer(false);
        });
    answerButton(root, "BtnAdd", false, theme::primaryStrong, theme::onPrimary, "n_guest_progress_add", "추가하기")
        .onClick()
        .addListener([asked] {
            if (asked) asked->Answer(true);
        });
}
