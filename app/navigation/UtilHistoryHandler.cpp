/*
 * Turns one press of the back key into at most one action. start() prepares the two question
 * dialogs and a SceneController on this node. update() watches the key and tells OnBackKey()
 * whether Escape was behind it; OnBackKey() tries its targets from front to back and returns at
 * the first one it handles. LeaveStep() completes the path that the leave question opens.
 */
#include "app/navigation/UtilHistoryHandler.h"

#include <algorithm>

#include "app/content/Enums.h"
#include "app/navigation/KeyShortcuts.h"
#include "app/navigation/ModalController.h"
#include "app/navigation/NodeNames.h"
#include "app/navigation/Scene.h"
#include "app/navigation/SceneController.h"
#include "app/navigation/SceneNumbers.h"
#include "app/navigation/UtilCropView.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneTree.h"

void UtilHistoryHandler::start() {
    engine::Node* canvas = engine().scenes().findByName(nodes::Canvas, engine::IncludeInactive::Yes);
    if (!canvas) {
        engine::Log::error("UtilHistoryHandler: no object named Canvas for the exit question");
    } else if (!modalContent) {
        engine::Log::warning("UtilHistoryHandler: no content for the exit question");
    } else {
        _signinModal = ModalController::CreateModal(*canvas, *modalContent, kExitTitle, false, false);
    }
    if (canvas && leaveContent)
        leaveModal = ModalController::CreateModal(*canvas, *leaveContent, kExitTitle, false, false);
    sceneController = node().addComponent<SceneController>().handle<SceneController>();
    // keyHelpContent reaches a KeyShortcuts created here; one that is already on the node keeps
    // its own content.
    if (!node().getComponent<KeyShortcuts>()) node().addComponent<KeyShortcuts>().helpContent = keyHelpContent;
}

bool UtilHistoryHandler::StepInProgress() const {
    const int number = engine().scenes().activeSceneNumber();
    const bool quizOrDialogue = number == scene::number(LOCATION::PriorLearn) ||
                                number == scene::number(LOCATION::OX) || number == scene::number(LOCATION::Synthesis) ||
                                number == scene::number(LOCATION::Scenario);
    if (!quizOrDialogue) return false;
    // The completion panel is placed into its holder when the step is done.
    if (engine::Node* box = engine().scenes().findByName(nodes::CompleteStudyBox, engine::IncludeInactive::Yes))
        for (std::size_t i = 0; i < box->childCount(); ++i)
            if (box->child(i).activeInHierarchy()) return false;
    // Also reached when the screen has no completion box or the box is empty. A panel that is
    // present but hidden, itself or through a parent, does not count as done.
    return true;
}

void UtilHistoryHandler::LeaveStep() {
    // The question is closed before the scene changes, and it closes even if the history is empty
    // and the learner stays.
    if (ModalController* dialog = leaveModal.get(); dialog && dialog->modal) dialog->OnHide(*dialog->modal);
    if (!Scene::HISTORY.empty() && sceneController) sceneController->BackToSceneWithoutEffect();
}

void UtilHistoryHandler::update() {
    const engine::Input& input = engine().input();
    if (!input.keyDown(engine::Key::Back)) return;
    // Escape is looked for only in a frame that reports Back as well, so it merely refines the
    // back key and does not trigger anything alone.
    const auto& keys = input.keysDown();
    OnBackKey(std::find(keys.begin(), keys.end(), engine::Key::Escape) != keys.end());
}

void UtilHistoryHandler::OnBackKey(bool escape) {
    auto& scenes = engine().scenes();

    if (auto* cropper = scenes.findComponent<UtilCropView>(); cropper && cropper->IsCropViewOpen()) {
        cropper->CancelCrop();
        return;
    }

    // Dialogs without a visible close button are meant to be answered, not dismissed.
    if (engine::Node* canvas = scenes.findByName(nodes::Canvas, engine::IncludeInactive::Yes)) {
        // Runs from the last child to the first, as later siblings lie on top. The decrement sits
        // in the condition because the index is unsigned: three children give 2, 1, 0, and none
        // gives no pass.
        for (std::size_t i = canvas->childCount(); i-- > 0;) {
            engine::Node& window = canvas->child(i);
            if (window.name() != nodes::Window || !window.activeSelf()) continue;
            engine::Node* close = window.find(nodes::WrapCloseButtonPath);
            if (!close || !close->activeSelf()) continue;
            // The window is hidden here directly; its controller, if it has one, is told
            // afterwards so that it can do its own closing work.
            window.setActive(false);
            if (auto* controller = window.find<ModalController>(nodes::ModalControllerHolder))
                controller->OnHide(window);
            return;
        }
    }

    if (engine::Node* tutorial = scenes.findWithTag(nodes::TutorialTag)) {
        tutorial->setActive(false);
        return;
    }

    if (!Scene::HISTORY.empty()) {
        if (escape && leaveModal && StepInProgress()) {
            leaveModal->OnShow();
            return;
        }
        if (sceneController) sceneController->BackToSceneWithoutEffect();
        return;
    }

    // Reached only with an empty history, when there is no earlier screen to return to.
    if (_signinModal) _signinModal->OnShow();
}
