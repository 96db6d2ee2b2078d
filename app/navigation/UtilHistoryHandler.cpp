/*
 * Turns one press of the back key into exactly one action. update() polls the key and calls
 * OnBackKey(), which tries its targets from the topmost layer down and returns at the first that
 * applies. The exit question and the scene controller used by the last steps are made once in
 * start(), so both handles are checked before use.
 */
#include "app/navigation/UtilHistoryHandler.h"

#include "app/navigation/ModalController.h"
#include "app/navigation/NodeNames.h"
#include "app/navigation/Scene.h"
#include "app/navigation/SceneController.h"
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
        // Without a canvas or content _signinModal stays null, and the last step of OnBackKey()
        // then does nothing.
        _signinModal = ModalController::CreateModal(*canvas, *modalContent, kExitTitle, false, false);
    }
    sceneController = node().addComponent<SceneController>().handle<SceneController>();
}

void UtilHistoryHandler::update() {
    if (engine().input().keyDown(engine::Key::Back)) OnBackKey();
}

void UtilHistoryHandler::OnBackKey() {
    auto& scenes = engine().scenes();

    if (auto* cropper = scenes.findComponent<UtilCropView>(); cropper && cropper->IsCropViewOpen()) {
        cropper->CancelCrop();
        return;
    }

    // Dialogs without a visible close button are meant to be answered, not dismissed.
    if (engine::Node* canvas = scenes.findByName(nodes::Canvas, engine::IncludeInactive::Yes)) {
        // Walks from the last child to the first, so of several open windows the topmost closes.
        // The test runs before the decrement: three children give 2, 1, 0 and the unsigned index
        // never wraps.
        for (std::size_t i = canvas->childCount(); i-- > 0;) {
            engine::Node& window = canvas->child(i);
            if (window.name() != nodes::Window || !window.activeSelf()) continue;
            engine::Node* close = window.find(nodes::WrapCloseButtonPath);
            if (!close || !close->activeSelf()) continue;
            window.setActive(false);
            // The window is already inactive when its controller hears of the hiding.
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
        if (sceneController) sceneController->BackToSceneWithoutEffect();
        return;
    }

    if (_signinModal) _signinModal->OnShow();
}
