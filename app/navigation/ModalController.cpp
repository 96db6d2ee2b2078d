/*
 * Builds dialogs from the window template, fills and sizes them, and keeps the shown ones in the
 * stack shared through GlobalState::gModalStack. Each CreateModal form goes through build(), then
 * sets content and title where given; none of them puts the window on the stack. OnShow() does
 * that, and OnHide(window) takes the top entry off again, while the plain OnHide() touches only
 * visibility. Handles to parts the template lacks stay empty, and the methods that use them then
 * do nothing.
 */
#include "app/navigation/ModalController.h"

#include <algorithm>

#include "app/navigation/ModalSubtitle.h"
#include "app/navigation/NodeNames.h"
#include "app/state/GlobalState.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneTree.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace ui = engine::ui;

namespace {

// A node without a rectangle counts as 0 high, which SetContents treats like a parent that has no
// size yet.
float heightOf(const engine::Node& node) {
    const ui::RectTransform* rect = ui::RectTransform::of(node);
    return rect ? rect->rect().height : 0.0f;
}

void setActive(const engine::Handle<engine::Node>& node, bool active) {
    if (node) node->setActive(active);
}

}  // namespace

ModalController& ModalController::build(engine::Node& parent, bool isShowConfirm, bool isBtnClose) {
    engine::Engine& engine = parent.engine();
    engine::Node* window = engine.instantiate(kTemplatePath, &parent);
    if (!window) throw std::logic_error("ModalController: the window template Prefabs/Modal/Window is not registered");

    engine::Node* holder = window->find(nodes::ModalControllerHolder);
    if (!holder) holder = &window->createChild(nodes::ModalControllerHolder);
    ModalController* controller = holder->getComponent<ModalController>();
    if (!controller) controller = &holder->addComponent<ModalController>();

    // The flags are stored before any content is set, because SetContents reads isBtnConfirms to
    // decide whether the box needs room for the buttons.
    controller->isBtnConfirms = isShowConfirm;
    controller->isBtnClose = isBtnClose;
    controller->modal = window->handle();
    if (auto* rect = ui::RectTransform::of(*window)) {
        rect->setSizeDelta({0, 0});
        rect->setLocalScale({1, 1});
    }
    if (engine::Node* found = window->find(nodes::Wrap)) controller->wrap = found->handle();
    if (engine::Node* found = window->find(nodes::WrapContentPath)) controller->content = found->handle();
    if (engine::Node* found = window->find(nodes::WrapHeaderPath)) controller->header = found->handle();
    // The height is read once, here. A parent that is resized later does not change the cap that
    // SetContents applies.
    controller->parentHeight = heightOf(parent);
    return *controller;
}

engine::Node* ModalController::CreateModal(engine::Node& parent) { return build(parent, true, true).modal.get(); }

engine::Node* ModalController::CreateModal(engine::Node& parent, const engine::Node& content) {
    ModalController& controller = build(parent, true, true);
    controller.SetContents(content);
    return controller.modal.get();
}

engine::Node* ModalController::CreateModal(engine::Node& parent, const engine::Node& content,
                                           const std::string& title) {
    ModalController& controller = build(parent, true, true);
    controller.SetContents(content);
    controller.SetHeadTitle(title);
    return controller.modal.get();
}

engine::Handle<ModalController> ModalController::CreateModal(engine::Node& parent, const engine::Node& content,
                                                             const std::string& title, bool isShow) {
    ModalController& controller = build(parent, true, true);
    controller.SetContents(content);
    controller.SetHeadTitle(title);
    // The plain OnHide() is needed here: the new window was never pushed, so the form that pops
    // would take another dialog off the stack.
    if (!isShow) controller.OnHide();
    return controller.handle<ModalController>();
}

engine::Handle<ModalController> ModalController::CreateModal(engine::Node& parent, const engine::Node& content,
                                                             const std::string& title, bool isShow,
                                                             bool isShowConfirm) {
    return CreateModal(parent, content, title, isShow, isShowConfirm, true);
}

engine::Handle<ModalController> ModalController::CreateModal(engine::Node& parent, const engine::Node& content,
                                                             const std::string& title, bool isShow, bool isShowConfirm,
                                                             bool isBtnClose) {
    ModalController& controller = build(parent, isShowConfirm, isBtnClose);
    controller.SetContents(content);
    controller.SetHeadTitle(title);
    // This only hides the buttons. Their room was already left out of the box height, since
    // build() received the same flag before SetContents ran.
    if (!isShowConfirm) controller.RemoveBtnConfirm();
    if (!isShow) controller.OnHide();
    if (!isBtnClose && controller.header) {
        if (engine::Node* close = controller.header->find(nodes::CloseButton)) close->setActive(false);
    }
    return controller.handle<ModalController>();
}

// Climbs from `inside`, itself included, to the nearest node with the window's name. The search
// ends there even if that window has no controller.
ModalController* ModalController::Of(engine::Node& inside) {
    for (engine::Node* node = &inside; node; node = node->parent()) {
        if (node->name() != nodes::Window) continue;
        engine::Node* holder = node->find(nodes::ModalControllerHolder);
        return holder ? holder->getComponent<ModalController>() : nullptr;
    }
    return nullptr;
}

void ModalController::SetContents(const engine::Node& _content) {
    if (!content || !header) return;
    engine::Node* slot = content->find(nodes::ContentItemPath);
    if (!slot) {
        engine::Log::warning("ModalController: the window has no ContentInner/item slot");
        return;
    }
    // The old content goes at the end of the frame, but out of the slot at once, so the slot holds
    // only the new copy from here on.
    while (slot->childCount() > 0) {
        engine::Node& old = slot->child(slot->childCount() - 1);
        // Destruction is deferred, so it is the detaching on the next line that lowers childCount
        // and lets the loop end.
        old.destroy();
        old.setParent(nullptr);
    }

    // The copy starts without a parent, so its height is measured as laid out, before the slot can
    // influence it. `_content` itself is not moved and can serve again.
    engine::Node& copy = node().engine().instantiate(_content, nullptr);
    // A dialog made while its screen is still being built sees a parent not sized yet; capping the
    // content by that would give the box a negative height, so the content keeps its own then.
    float contentHeight = heightOf(copy);
    if (parentHeight > kParentMargin) contentHeight = std::min(contentHeight, parentHeight - kParentMargin);
    // For a parent 1000 high, a content of 900 is capped at 1000 - 300 = 700; with a header of 80
    // and the confirm room of 50 the box becomes 830 high.
    const float boxHeight = heightOf(*header) + (isBtnConfirms ? kConfirmRoom : 0.0f) + contentHeight;
    // The size is relative to the anchors, so a width of 0 keeps the box as wide as its anchors
    // make it.
    SetSize(0, boxHeight);
    copy.setParent(slot);
    // Layouts place a content by its top-left corner; one of its own width stands in the middle
    // of the card, whatever the card's width.
    if (auto* rect = ui::RectTransform::of(copy); rect && rect->anchorMin().x == rect->anchorMax().x) {
        // Anchors, pivot and horizontal offset have to change together: with the pivot left at the
        // left edge, the content would begin at the middle of the card and run to the right. The
        // vertical values are carried over unchanged.
        rect->setAnchors({0.5f, rect->anchorMin().y}, {0.5f, rect->anchorMax().y});
        rect->setPivot({0.5f, rect->pivot().y});
        rect->setAnchoredPosition({0, rect->anchoredPosition().y});
    }
    copy.setActive(true);
    _contentInstance = copy.handle();
}

void ModalController::SetHeadTitle(const std::string& text) {
    if (!modal) return;
    if (auto* title = modal->find<ui::Text>(nodes::WrapTitleTextPath)) title->setText(text);
    if (header) {
        if (auto* subtitle = header->getComponent<ModalSubtitle>()) subtitle->SetTitle(text);
    }
}

void ModalController::SetSize(float width, float height) {
    if (!wrap) return;
    if (auto* rect = ui::RectTransform::of(*wrap)) rect->setSizeDelta({width, height});
}

void ModalController::RemoveBtnConfirm() {
    if (!modal) return;
    if (engine::Node* button = modal->find(nodes::WrapConfirmPath)) button->setActive(false);
    if (engine::Node* button = modal->find(nodes::WrapSetConfirmPath)) button->setActive(false);
}

// The buttons are looked up by name across the screen, not within this window, so the dialog
// should be showing when this is called.
void ModalController::SetConfirm(std::function<void()> method) {
    auto& scenes = node().engine().scenes();
    if (engine::Node* confirm = scenes.findByName(nodes::ConfirmButton)) confirm->setActive(false);
    engine::Node* alternative = scenes.findByName(nodes::SetConfirmButton);
    auto* button = alternative ? alternative->getComponent<ui::Button>() : nullptr;
    if (!button) {
        engine::Log::warning("ModalController: no active BtnSetConfirm button for SetConfirm");
        return;
    }
    // The listener is added to those already there, so calling this twice makes one click run both
    // actions.
    button->onClick().addListener(std::move(method));
}

void ModalController::OnShow() {
    if (!modal) return;
    // Pushing comes first because it hides every stacked window, this one too if it is still in
    // the stack from an earlier showing. In the reverse order the dialog would be hidden again at
    // once.
    PushModalToStack(*modal);
    modal->setActive(true);
}

void ModalController::OnHide() { setActive(modal, false); }

// The pop removes the top entry without comparing it with `window`, so `window` has to be the
// dialog on top.
void ModalController::OnHide(engine::Node& window) {
    window.setActive(false);
    PopModalFromStack();
}

// Only logs and closes; the actions given to SetConfirm hang on the button's click and are not run
// from here.
void ModalController::OnConfirm(engine::Node& window) {
    engine::Log::info("OnConfirm: " + window.path());
    OnHide(window);
}

void ModalController::onBackgoundBtnOnHide() {
    if (isBgBtn) OnHide();
}

void ModalController::PushModalToStack(engine::Node& window) {
    DisablePreviousModals();
    // A dialog hidden without leaving the stack (backdrop tap, plain OnHide) and shown again moves
    // to the top instead of being stacked twice: twice, closing it once would bring it back.
    auto& stack = GlobalState::gModalStack;
    const engine::Handle<engine::Node> entry = window.handle();
    // Showing A again while the stack holds A, B leaves B, A. The same pass drops handles whose
    // window no longer exists, so a later pop does not land on one of them.
    std::erase_if(stack, [&](const engine::Handle<engine::Node>& held) { return held == entry || !held; });
    stack.push_back(entry);
}

// The windows are hidden but stay in the stack, which is how PopModalFromStack can bring the one
// below back.
void ModalController::DisablePreviousModals() {
    for (const auto& window : GlobalState::gModalStack) setActive(window, false);
}

void ModalController::PopModalFromStack() {
    auto& stack = GlobalState::gModalStack;
    if (stack.empty()) return;
    stack.pop_back();
    if (!stack.empty()) {
        setActive(stack.back(), true);
        // While another dialog is still open the header must stay without touches, so the part
        // below runs only when the stack has become empty.
        return;
    }
    // The header stops taking touches while a dialog is open (the settings on the category screen,
    // the achievements on every screen): the last one closed gives them back, wherever it was, or
    // the header would stay dead until the screen changed.
    auto& scenes = node().engine().scenes();
    engine::Node* headerBar = scenes.findWithTag(nodes::HeaderTag);
    if (!headerBar) return;
    // Inactive canvases are included, so a part of the header that is hidden at this moment also
    // takes touches once it is shown.
    for (ui::Canvas* canvas : headerBar->getComponentsInChildren<ui::Canvas>(engine::IncludeInactive::Yes))
        canvas->setTouchEnabled(true);
}
