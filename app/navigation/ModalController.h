// Dialogs. Every dialog is a copy of the one window template "Prefabs/Modal/Window" placed under a
// screen's canvas, with a screen-specific content copied into its slot; the box is sized to the
// content. The controller lives on the window's child "ModalController", so whoever holds the
// window (the back key, a content's own buttons) can reach it. Shown dialogs form a stack
// (GlobalState::gModalStack): only the top one is visible, closing it reveals the one below.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"

class ModalController : public engine::ComponentOf<ModalController> {
public:
    static constexpr const char* kTemplatePath = "Prefabs/Modal/Window";
    // Room the confirm buttons take below the content, and the space a box always leaves free in
    // its parent.
    static constexpr float kConfirmRoom = 50;
    static constexpr float kParentMargin = 300;

    engine::Handle<engine::Node> modal;    // this dialog's window
    engine::Handle<engine::Node> wrap;     // "Wrap": the visible box
    engine::Handle<engine::Node> content;  // "Wrap/Content"
    engine::Handle<engine::Node> header;   // "Wrap/Content/Header"
    float parentHeight = 0;
    bool isBgBtn = false;       // a tap on the backdrop closes the dialog
    bool isBtnClose = true;     // the close button is shown
    bool isBtnConfirms = true;  // the confirm buttons are shown and get room in the box

    // ---- Creating. The window is placed under `parent` (a screen's "Canvas") and exists when
    // the call returns. The first three forms give the window, the others its controller.
    static engine::Node* CreateModal(engine::Node& parent);
    static engine::Node* CreateModal(engine::Node& parent, const engine::Node& content);
    static engine::Node* CreateModal(engine::Node& parent, const engine::Node& content, const std::string& title);
    static engine::Handle<ModalController> CreateModal(engine::Node& parent, const engine::Node& content,
                                                       const std::string& title, bool isShow);
    static engine::Handle<ModalController> CreateModal(engine::Node& parent, const engine::Node& content,
                                                       const std::string& title, bool isShow, bool isShowConfirm);
    static engine::Handle<ModalController> CreateModal(engine::Node& parent, const engine::Node& content,
                                                       const std::string& title, bool isShow, bool isShowConfirm,
                                                       bool isBtnClose);

    // The controller of a dialog window, or of the window that `inside` lies in; null if none.
    static ModalController* Of(engine::Node& inside);

    // ---- Changing.
    // Replaces the content with a copy of `_content` and sizes the box to it.
    void SetContents(const engine::Node& _content);
    void SetHeadTitle(const std::string& text);
    // The size of "Wrap" relative to its anchors.
    void SetSize(float width, float height);
    void RemoveBtnConfirm();
    // Hides the first active "BtnConfirm" of the screen and adds `method` to the click of the
    // first active "BtnSetConfirm"; each call adds one more action.
    void SetConfirm(std::function<void()> method);
    void isBackgoundBtnOnHide(bool isBg) { isBgBtn = isBg; }
    // The copy of the content now in the slot (empty before SetContents).
    engine::Handle<engine::Node> contentInstance() const { return _contentInstance; }

    // ---- Showing and hiding.
    void OnShow();
    // Hides the window; the dialog stack is left as it is.
    void OnHide();
    // Hides `window` and takes the top dialog off the stack, revealing the one below.
    void OnHide(engine::Node& window);
    void OnConfirm(engine::Node& window);
    void onBackgoundBtnOnHide();
    void PushModalToStack(engine::Node& modal);
    void DisablePreviousModals();
    void PopModalFromStack();

private:
    static ModalController& build(engine::Node& parent, bool isShowConfirm, bool isBtnClose);

    engine::Handle<engine::Node> _contentInstance;
};
