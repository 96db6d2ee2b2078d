#include "app/layouts/ModalWindowLayout.h"

#include "app/layouts/LayoutKit.h"
#include "app/layouts/Theme.h"
#include "app/navigation/ModalController.h"
#include "app/navigation/ModalSubtitle.h"
#include "app/navigation/NodeNames.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"

namespace ui = engine::ui;
using namespace kit;

namespace {

constexpr float kCardInset = theme::screenMargin;  // between the card and the screen's sides
constexpr float kCloseSize = theme::minTouchTarget;
constexpr float kSubtitleHeight = 48;
constexpr float kConfirmWidth = 420;

ui::RectTransform& geometry(engine::Node& node) { return ui::RectTransform::required(node); }

// A filled pill button with an interface-text label, floating just below the card: the box keeps
// only a little room for it, so the content is never covered.
ui::Button& confirmButton(engine::Node& wrap, const char* name) {
    engine::Node& node = ui::createUiNode(wrap, name);
    auto& rect = geometry(node);
    rect.setAnchors({0.5f, 0}, {0.5f, 0});
    rect.setPivot({0.5f, 1});
    rect.setAnchoredPosition({0, -theme::spaceS});
    rect.setSizeDelta({kConfirmWidth, theme::buttonHeight});
    auto& button = faceButton(node, theme::primaryStrong, theme::radiusPill);

    engine::Node& labelNode = fill(node, nodes::Text);
    translate(
        labelNode,
        label(labelNode, "확인", theme::fontButton, theme::onPrimary, true, engine::text::HorizontalAlign::Center),
        "n_confirm");
    return button;
}

// The learner's language under a title the system keeps in English.
void buildSubtitle(engine::Node& header, ui::Text& heading) {
    engine::Node& subtitleNode = ui::createUiNode(header, "Subtitle");
    kit::bottomBand(subtitleNode, theme::spaceXs, kSubtitleHeight, theme::spaceL, kCloseSize + theme::spaceS);
    auto& subtitleText = label(subtitleNode, "", theme::fontCaption, theme::inkSecondary);
    subtitleNode.setActive(false);
    auto& subtitle = header.addComponent<ModalSubtitle>();
    subtitle.title = heading.handle<ui::Text>();
    subtitle.subtitle = subtitleText.handle<ui::Text>();
    subtitle.subtitleHeight = kSubtitleHeight;
}

// The close button at the header's right end: the touch target is larger than the icon drawn in
// its middle.
void buildCloseButton(engine::Node& header, engine::Handle<ModalController> dialog,
                      engine::Handle<engine::Node> window) {
    engine::Node& close = ui::createUiNode(header, nodes::CloseButton);
    auto& closeRect = geometry(close);
    closeRect.setAnchors({1, 0.5f}, {1, 0.5f});
    closeRect.setPivot({1, 0.5f});
    closeRect.setAnchoredPosition({-theme::spaceS, 0});
    closeRect.setSizeDelta({kCloseSize, kCloseSize});
    auto& closeButton = faceButton(close, theme::hex(0xFFFFFF, 0.0f), theme::radiusPill);
    engine::Node& icon = fillInset(close, nodes::Icon, (kCloseSize - theme::iconSize) / 2);
    picture(icon, "Images/Icons/close").setColor(theme::inkSecondary);
    closeButton.onClick().addListener([dialog, window] {
        if (dialog && window) dialog->OnHide(*window);
    });
}

// The card's header: the title (shrinking to fit), its subtitle, and the close button.
void buildHeader(engine::Node& content, engine::Handle<ModalController> dialog, engine::Handle<engine::Node> window) {
    engine::Node& header = ui::createUiNode(content, nodes::Header);
    geometry(header).setAnchors({0, 1}, {1, 1});
    geometry(header).setPivot({0.5f, 1});
    geometry(header).setAnchoredPosition({0, 0});
    geometry(header).setSizeDelta({0, kModalHeaderHeight});

    engine::Node& title = fill(header, nodes::Title);
    geometry(title).setOffsetMin({theme::spaceL, 0});
    geometry(title).setOffsetMax({-(kCloseSize + theme::spaceS), 0});
    engine::Node& titleText = fill(title, nodes::Text);
    auto& heading = label(titleText, "", theme::fontHeading, theme::ink, true);
    heading.setBestFit(true, theme::fontCaption, theme::fontHeading);
    buildSubtitle(header, heading);
    buildCloseButton(header, dialog, window);
}

}  // namespace

void buildModalWindow(engine::Node& root) {
    if (!ui::RectTransform::of(root)) root.addComponent<ui::RectTransform>();
    geometry(root).stretchToParent();

    engine::Node& holder = ui::createUiNode(root, nodes::ModalControllerHolder);
    auto& controller = holder.addComponent<ModalController>();
    const engine::Handle<ModalController> dialog = controller.handle<ModalController>();
    const engine::Handle<engine::Node> window = root.handle();

    // The backdrop dims the screen and takes every tap outside the card, so nothing below reacts.
    engine::Node& backdrop = fill(root, "Bg");
    faceButton(backdrop, theme::scrim).onClick().addListener([dialog] {
        if (dialog) dialog->onBackgoundBtnOnHide();
    });
    backdrop.setSiblingIndex(0);

    // The card: as wide as the screen less its margins, as high as the content makes it.
    engine::Node& wrap = ui::createUiNode(root, nodes::Wrap);
    auto& wrapRect = geometry(wrap);
    wrapRect.setAnchors({kCardInset / theme::canvasWidth, 0.5f}, {1 - kCardInset / theme::canvasWidth, 0.5f});
    wrapRect.setPivot({0.5f, 0.5f});
    wrapRect.setSizeDelta({0, 600});
    panel(wrap, theme::surface, theme::radiusL);

    engine::Node& content = fill(wrap, nodes::Content);
    buildHeader(content, dialog, window);
    engine::Node& inner = fill(content, nodes::ContentInner);
    geometry(inner).setOffsetMax({0, -kModalHeaderHeight});
    fill(inner, nodes::Item);

    // BtnSetConfirm lies under BtnConfirm: a screen that sets its own action hides the plain one.
    confirmButton(wrap, nodes::SetConfirmButton);
    auto& confirm = confirmButton(wrap, nodes::ConfirmButton);
    confirm.onClick().addListener([dialog, window] {
        if (dialog && window) dialog->OnConfirm(*window);
    });
}
