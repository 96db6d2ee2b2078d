// The one way screens change scene. It switches the menu music, empties the dialog stack, records
// the learner's location and keeps the back history (Scene::HISTORY): every forward move past the
// study list pushes the screen that was left, and every move to the start or category screen, or
// away from the start screen, empties it. Screens add one to themselves whenever they need it.
#pragma once

#include "app/navigation/Scene.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class SceneController : public engine::ComponentOf<SceneController> {
public:
    // A destination: the scene to open and the location to record there.
    struct Metadata {
        bool enabled = false;  // a default destination is none: it cannot be used
        int sceneID = 0;
        int categoryID = 0;  // carried along for the screens; the scene change does not read it
        int chapterID = 0;
        int locationID = 0;  // a LOCATION value

        Metadata() = default;
        Metadata(int sceneID, int categoryID, int chapterID, int locationID)
            : enabled(true), sceneID(sceneID), categoryID(categoryID), chapterID(chapterID), locationID(locationID) {}
        Metadata(bool enabled, const Metadata& other) : Metadata(other) { this->enabled = enabled; }
    };

    float timer = 0.4f;  // delay of WaitAndChangeScene, seconds
    Metadata metadata;   // the destination of CallSceneWithoutEffect()

    // Changes to scene `sceneId` at once.
    void CallSceneWithoutEffect(int sceneId);
    // Changes to `metadata`, recording its location first; nothing when it is not enabled.
    void CallSceneWithoutEffect();
    // Goes back one history entry, restoring the category, chapter and location of then.
    void BackToSceneWithoutEffect();
    // Whether the history has an entry (logs why not otherwise).
    bool GetHistoryExist() const;
    // Waits `timer` seconds, then (unless `pause`) loads scene number `scene` in the background.
    engine::Routine WaitAndChangeScene(float timer, Scene::SCENES scene, bool pause);

private:
    void switchMusic(int sceneId) const;
};
