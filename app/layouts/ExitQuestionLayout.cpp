/*
 * Builds the contents of two dialogs, the exit question and the leave question, and hands them to
 * a screen's back-key handler. Both share one layout builder, which wires the staying button to
 * hide the dialog and returns the leaving button, so that each question attaches its own action to
 * it. The listeners hold handles and test them on each touch, so a touch after the node or
 * controller is gone does nothing. The handler looks the templates up once, when it is placed, so
 * they have to be registered before that.
 */
#include "app/layouts/ExitQuestionLayout.h"

#include <stdexcept>

#include "app/layouts/KeyHelpLayout.h"
#include "app/layouts/LayoutKit.h"
#include "app/layouts/Theme.h"
#include "app/navigation/ExitController.h"
#include "app/navigation/ModalController.h"
#include "app/navigation/UtilHistoryHandler.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneTree.h"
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
    // Both anchors lie on the bottom edge, so the height comes from the offsets alone: (spaceL +
    // buttonHeight) - spaceL leaves exactly buttonHeight.
    rect.setAnchors({left ? 0.0f : 0.5f, 0}, {left ? 0.5f : 1.0f, 0});
    rect.setPivot({0.5f, 0});
    // Each button keeps spaceL to the outer edge and gives up half the gap at the middle, so the
    // two halves add up to one kButtonGap.
    rect.setOffsetMin({left ? theme::spaceL : kButtonGap / 2, theme::spaceL});
    rect.setOffsetMax({left ? -kButtonGap / 2 : -theme::spaceL, theme::spaceL + theme::buttonHeight});
    auto& button = faceButton(node, fill, theme::radiusM);
    // Qualified because the colour parameter `fill` hides the kit function of the same name.
    engine::Node& labelNode = kit::fill(node, "Text");
    langLabel(labelNode, key, fallback, theme::fontButton, ink, true, engine::text::HorizontalAlign::Center);
    return button;
}

}  // namespace

// The question and its two buttons; returns the leaving one.
ui::Button& buildQuestion(engine::Node& root, const char* key, const char* fallback) {
    if (!ui::RectTransform::of(root)) root.addComponent<ui::RectTransform>();
    auto& rect = ui::RectTransform::required(root);
    rect.setAnchors({0, 1}, {1, 1});
    rect.setPivot({0.5f, 1});
    rect.setSizeDelta({0, kExitQuestionHeight});

    engine::Node& question = ui::createUiNode(root, "Message");
    auto& questionRect = ui::RectTransform::required(question);
    questionRect.setAnchors({0, 0}, {1, 1});
    // Keeps the message clear of the buttons: one spaceL under them, their height, and one spaceL
    // above them.
    questionRect.setOffsetMin({theme::spaceL, theme::spaceL * 2 + theme::buttonHeight});
    questionRect.setOffsetMax({-theme::spaceL, 0});
    langLabel(question, key, fallback, theme::fontBody, theme::ink, false, engine::text::HorizontalAlign::Center)
        .setBestFit(true, theme::fontCaption, theme::fontBody);

    auto& stay = answer(root, "BtnCancel", true, theme::primarySoft, theme::primaryStrong, "n_cancel", "취소");
    const engine::Handle<engine::Node> self = root.handle();
    stay.onClick().addListener([self] {
        if (!self) return;
        // The dialog is looked up at the touch, not while building; outside a dialog, or with no
        // modal set, the touch does nothing.
        if (ModalController* dialog = ModalController::Of(*self); dialog && dialog->modal)
            dialog->OnHide(*dialog->modal);
    });
    // Returned without a listener: until the caller adds one, touching it has no effect.
    return answer(root, "BtnExit", false, theme::primaryStrong, theme::onPrimary, "n_exit", "나가기");
}

void buildExitQuestion(engine::Node& root) {
    auto& exit = root.addComponent<ExitController>();
    const engine::Handle<ExitController> leaving = exit.handle<ExitController>();
    buildQuestion(root, "n_exit_question", "앱을 종료할까요?").onClick().addListener([leaving] {
        if (leaving) leaving->ReallyExit();
    });
}

void buildLeaveQuestion(engine::Node& root) {
    const engine::Handle<engine::Node> self = root.handle();
    buildQuestion(root, "n_leave_question", "학습을 그만하고 나갈까요?").onClick().addListener([self] {
        if (!self) return;
        // The handler sits on the screen's node, not in this dialog, so it is searched for through
        // the scenes when the button is touched.
        if (auto* handler = self->engine().scenes().findComponent<UtilHistoryHandler>()) handler->LeaveStep();
    });
}

UtilHistoryHandler& placeBackKeyHandler(engine::Node& screen) {
    auto& handler = screen.addComponent<UtilHistoryHandler>();
    const engine::Node* content = screen.engine().resources().findTemplate(kExitQuestionTemplate);
    // The exit question is mandatory and its absence stops the screen from being built; the two
    // lookups below are optional and leave their fields untouched when nothing is found.
    if (!content) throw std::logic_error("placeBackKeyHandler: Prefabs/Modal/ExitQuestion is not registered");
    handler.modalContent = content->handle();
    if (const engine::Node* leave = screen.engine().resources().findTemplate(kLeaveQuestionTemplate))
        handler.leaveContent = leave->handle();
    if (const engine::Node* keys = screen.engine().resources().findTemplate(kKeyHelpTemplate))
        handler.keyHelpContent = keys->handle();
    return handler;
}
