#include "app/layouts/ExitQuestionLayout.h"

#include <stdexcept>

#include "app/layouts/LayoutKit.h"
#include "app/layouts/Theme.h"
#include "app/navigation/ExitController.h"
#include "app/navigation/ModalController.h"
#include "app/navigation/UtilHistoryHandler.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"

namespace ui = engine::ui;
using namespace kit;

namespace {

constexpr float kButtonGap = theme::spaceS;

// A label that shows the interface text of `key` in the learner's language, `fallback` without one.
ui::Text& langLabel(engine::Node& node, const char* key, const char* fallback, float size, engine::Color color,
                    bool bold, engine::text::HorizontalAlign align) {
    auto& text = label(node, fallback, size, color, bold, align);
    translate(node, text, key);
    return text;
}

// One of the two answer buttons, side by side along the bottom.
ui::Button& answer(engine::Node& root, const char* name, bool left, engine::Color fill, engine::Color ink,
                   const char* key, const char* fallback) {
    engine::Node& node = ui::createUiNode(root, name);
    auto& rect = ui::RectTransform::required(node);
    rect.setAnchors({left ? 0.0f : 0.5f, 0}, {left ? 0.5f : 1.0f, 0});
    rect.setPivot({0.5f, 0});
    rect.setOffsetMin({left ? theme::spaceL : kButtonGap / 2, theme::spaceL});
    rect.setOffsetMax({left ? -kButtonGap / 2 : -theme::spaceL, theme::spaceL + theme::buttonHeight});
    auto& button = faceButton(node, fill, theme::radiusM);
    engine::Node& labelNode = kit::fill(node, "Text");
    langLabel(labelNode, key, fallback, theme::fontButton, ink, true, engine::text::HorizontalAlign::Center);
    return button;
}

}  // namespace

void buildExitQuestion(engine::Node& root) {
    if (!ui::RectTransform::of(root)) root.addComponent<ui::RectTransform>();
    auto& rect = ui::RectTransform::required(root);
    rect.setAnchors({0, 1}, {1, 1});
    rect.setPivot({0.5f, 1});
    rect.setSizeDelta({0, kExitQuestionHeight});
    auto& exit = root.addComponent<ExitController>();
    const engine::Handle<ExitController> leaving = exit.handle<ExitController>();

    engine::Node& question = ui::createUiNode(root, "Message");
    auto& questionRect = ui::RectTransform::required(question);
    questionRect.setAnchors({0, 0}, {1, 1});
    questionRect.setOffsetMin({theme::spaceL, theme::spaceL * 2 + theme::buttonHeight});
    questionRect.setOffsetMax({-theme::spaceL, 0});
    langLabel(question, "n_exit_question", "앱을 종료할까요?", theme::fontBody, theme::ink, false,
              engine::text::HorizontalAlign::Center);

    auto& stay = answer(root, "BtnCancel", true, theme::primarySoft, theme::primaryStrong, "n_cancel", "취소");
    const engine::Handle<engine::Node> self = root.handle();
    stay.onClick().addListener([self] {
        if (!self) return;
        if (ModalController* dialog = ModalController::Of(*self); dialog && dialog->modal)
            dialog->OnHide(*dialog->modal);
    });
    auto& leave = answer(root, "BtnExit", false, theme::primaryStrong, theme::onPrimary, "n_exit", "나가기");
    leave.onClick().addListener([leaving] {
        if (leaving) leaving->ReallyExit();
    });
}

UtilHistoryHandler& placeBackKeyHandler(engine::Node& screen) {
    auto& handler = screen.addComponent<UtilHistoryHandler>();
    const engine::Node* content = screen.engine().resources().findTemplate(kExitQuestionTemplate);
    if (!content) throw std::logic_error("placeBackKeyHandler: Prefabs/Modal/ExitQuestion is not registered");
    handler.modalContent = content->handle();
    return handler;
}
