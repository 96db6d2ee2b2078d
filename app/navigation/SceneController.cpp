/*
 * Carries out scene changes on state shared by the whole process: the back history, the dialog
 * stack and the learner's progress. A forward call sets the music first, then either pushes the
 * scene being left or clears the history, and loads last. Going back pops one entry, copies it
 * into the progress record and saves that before loading. The destination form records its
 * location and then hands over to the numbered form.
 */
#include "app/navigation/SceneController.h"

#include <exception>
#include <string>

#include "app/navigation/SceneNumbers.h"
#include "app/navigation/UtilBgmPlayer.h"
#include "app/navigation/UtilHeaderController.h"
#include "app/state/GlobalState.h"
#include "app/state/UtilLocalStorage.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/SceneTree.h"

namespace {

// A failed save must not keep the learner on the screen they are leaving: the move goes on and the
// record keeps its last saved state (SaveProgress logs it).
void saveProgress() { UtilLocalStorage::SaveProgress(); }

// A location without a row is logged and counts as no match, so the scene is then not treated as a
// menu scene on its account.
bool isSceneOf(LOCATION location, int sceneId) {
    auto row = GlobalState::gLocationDictionary.find(location);
    if (row == GlobalState::gLocationDictionary.end() || !row->second) {
        engine::Log::error("SceneController: no Locations row for " + std::string(memberName(location)));
        return false;
    }
    return row->second->sceneid == sceneId;
}

}  // namespace

void SceneController::switchMusic(int sceneId) const {
    // The music service may sit on an inactive node between scenes; it still counts as present.
    auto* player = engine().scenes().findComponent<UtilBgmPlayer>(engine::IncludeInactive::Yes);
    if (!player) return;
    // With music switched off nothing is started or stopped; missing settings count as switched
    // on.
    if (GlobalState::gAppMeta && !GlobalState::gAppMeta->isBgmPlay) return;
    const bool menuScene = isSceneOf(LOCATION::Category, sceneId) || isSceneOf(LOCATION::StudyList, sceneId) ||
                           isSceneOf(LOCATION::Introduce, sceneId);
    if (menuScene) {
        // Music that is already playing is left alone, so a move between two menu scenes makes no
        // second PlayBgm call.
        if (!player->IsBgmPlaying()) player->PlayBgm();
    } else {
        player->StopBgm();
    }
}

void SceneController::CallSceneWithoutEffect(int sceneId) {
    auto& scenes = engine().scenes();
    const int activeScene = scenes.activeSceneNumber();

    switchMusic(sceneId);
    GlobalState::gModalStack.clear();

    // Only a move from a scene other than Start to a number above Category is remembered. The
    // other moves fall through and clear the history.
    if (activeScene != scene::Start && sceneId > scene::Category) {
        Progress entry;
        if (GlobalState::gProgress) {
            entry.Category = GlobalState::gProgress->HistoryCategory;
            entry.Chapter = GlobalState::gProgress->HistoryChapter;
        }
        // The scene being left, not the one being opened, so that going back returns here.
        entry.Location = activeScene;
        Scene::HISTORY.push_back(std::move(entry));
        scenes.loadScene(sceneId);
        return;
    }

    if (UtilHeaderController::Instance() != nullptr) UtilHeaderController::ResetProgress();
    // Arriving from Start skips this save, leaving the stored location as it was.
    if (activeScene != scene::Start && sceneId == scene::Category && GlobalState::gProgress) {
        GlobalState::gProgress->Location = static_cast<std::int32_t>(LOCATION::Category);
        saveProgress();
    }
    Scene::HISTORY.clear();
    scenes.loadScene(sceneId);
}

void SceneController::CallSceneWithoutEffect() {
    if (!metadata.enabled) return;
    if (GlobalState::gProgress) {
        GlobalState::gProgress->Location = metadata.locationID;
        saveProgress();
    }
    CallSceneWithoutEffect(metadata.sceneID);
}

void SceneController::BackToSceneWithoutEffect() {
    GlobalState::gModalStack.clear();
    if (!GetHistoryExist()) return;

    // The entry is moved out first because pop_back destroys the element.
    Progress entry = std::move(Scene::HISTORY.back());
    Scene::HISTORY.pop_back();
    const int sceneId = entry.Location.value_or(scene::Start);
    if (GlobalState::gProgress) {
        GlobalState::gProgress->Location = sceneId;
        GlobalState::gProgress->Category = entry.Category;
        GlobalState::gProgress->Chapter = entry.Chapter;
        saveProgress();
    }
    engine().scenes().loadScene(sceneId);
}

bool SceneController::GetHistoryExist() const {
    if (Scene::HISTORY.empty()) {
        engine::Log::info("[Count = 0] No Stack exist");
        return false;
    }
    return true;
}

engine::Routine SceneController::WaitAndChangeScene(float timer, Scene::SCENES scene, bool pause) {
    // The pause flag is looked at only after the wait, so a paused call still takes the full time
    // and then loads nothing.
    co_await engine::WaitSeconds{timer};
    if (!pause) engine().scenes().loadSceneInBackground(static_cast<int>(scene));
}
