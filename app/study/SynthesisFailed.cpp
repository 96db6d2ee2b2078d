/*
 * Leads both dialog buttons through go(), which looks up the target scene in the location table
 * and has an own SceneController change to it.
 */
#include "app/study/SynthesisFailed.h"

#include "app/state/GlobalState.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

void SynthesisFailed::SetFuntion(Action hideAction, Action replayAction, Action exitAction) {
    hide = std::move(hideAction);
    replay = std::move(replayAction);
    exit = std::move(exitAction);
}

void SynthesisFailed::start() { sceneController(); }

// Created on first use and kept. start() calls it ahead of time, and a press before that still
// gets a controller.
SceneController& SynthesisFailed::sceneController() {
    if (!_sceneController) {
        engine::Node& holder = node().createChild("SceneController");
        _sceneController = holder.addComponent<SceneController>().handle<SceneController>();
    }
    return *_sceneController;
}

void SynthesisFailed::go(LOCATION location, const char* failure) {
    const auto target = GlobalState::gLocationDictionary.find(location);
    // A missing or null entry is logged, and the dialog stays where it is.
    if (target == GlobalState::gLocationDictionary.end() || !target->second) {
        engine::Log::error(std::string(memberName(location)) + " is not in Locations");
        engine::Log::error(failure);
        return;
    }
    SceneController& scene = sceneController();
    // The target must be set before the call that changes the scene.
    scene.metadata = SceneController::Metadata(target->second->sceneid, 0, 0, static_cast<int>(location));
    scene.CallSceneWithoutEffect();
}

void SynthesisFailed::OnReplay() { go(LOCATION::Synthesis, "Failed to Replay"); }

void SynthesisFailed::OnExit() { go(LOCATION::StudyList, "Failed to exit"); }
