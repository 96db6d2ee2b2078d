/*
 * Moves between screens by sliding a panel while a placeholder stands in, then loading the target
 * scene. CallScene records the screen being left in the shared history, and BackToScene takes the
 * latest different screen from it. Both hand over to ChangeScene, which waits for the slide's
 * duration before loading. start has to run first, because the slides use the canvas width it
 * stores.
 */
#include "app/navigation/NavigationController.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneTree.h"
#include "engine/tween/Ease.h"
#include "engine/tween/RectTweens.h"
#include "engine/ui/RectTransform.h"

namespace ui = engine::ui;

void NavigationController::start() {
    engine::Log::info("SCENE START");
    if (!mainCanvas) return;
    const ui::RectTransform* canvasRect = ui::RectTransform::of(*mainCanvas);
    if (!canvasRect) return;
    const engine::Vector2 size = canvasRect->size();
    // The incoming panel is given the canvas size so that it covers the whole screen once it has
    // slid in.
    if (nextLoader) {
        if (auto* rect = ui::RectTransform::of(*nextLoader)) rect->setSizeDelta(size);
    }
    _canvasWidth = size.x;
    _canvasHeight = size.y;
}

void NavigationController::CallScene(int sceneEnumVal) {
    engine::Log::info("0. sceneEnumVal " + std::to_string(sceneEnumVal));
    CallScene(static_cast<Scene::SCENES>(sceneEnumVal));
}

void NavigationController::CallScene(Scene::SCENES sceneToMove) {
    engine::Log::info("1. currScene " + std::string(memberName(currScene)));
    engine::Log::info("2. sceneToMove " + std::string(memberName(sceneToMove)));

    // A screen outside the navigator's four is the caller's mistake: .at() says so loudly.
    auto& history = Navigation::NAVHISTORY();
    std::string breadcrumb;
    if (history.empty()) {
        breadcrumb = Scene::_SCENENAME.at(currScene) + " > " + Scene::_SCENENAME.at(sceneToMove);
    } else {
        breadcrumb = Scene::_SCENENAME.at(sceneToMove);
        for (auto entry = history.rbegin(); entry != history.rend(); ++entry) {
            entry->Check();
            breadcrumb = entry->GetName() + " > " + breadcrumb;
        }
    }
    if (navTxtComp) navTxtComp->setText(breadcrumb);

    // The screen being left is recorded, not the target, so that BackToScene can return to it. The
    // target's name was looked up above, so an unknown target throws before the history changes.
    history.emplace_back(Scene::_SCENENAME.at(currScene), currScene, Navigation::LOADERKEY.at(currScene));

    if (nextLoader) {
        if (auto* rect = ui::RectTransform::of(*nextLoader))
            engine::slideAnchoredPositionX(*rect, -_canvasWidth, timer, engine::Ease::OutExpo);
        ReplaceContent(*nextLoader, Navigation::LOADERKEY.at(sceneToMove));
    }
    startRoutine(ChangeScene(timer, sceneToMove, false));
}

void NavigationController::BackToScene() {
    if (Navigation::NAVHISTORY().empty()) {
        engine::Log::info("[Count = 0] No Stack exist");
        return;
    }
    std::optional<Scene> entry = PopStack();
    // The history can hold nothing but the current screen; PopStack then empties it and there is
    // nowhere to go.
    if (!entry) return;
    const Scene::SCENES scene = entry->GetScene();
    engine::Log::info("moveScene: " + std::string(memberName(scene)));
    if (navTxtComp) navTxtComp->setText(entry->GetName());
    if (screenPanel) {
        // Going back slides the current panel by the positive width, opposite to the direction
        // CallScene uses.
        if (auto* rect = ui::RectTransform::of(*screenPanel))
            engine::slideAnchoredPositionX(*rect, _canvasWidth, timer, engine::Ease::OutExpo);
    }
    if (prevLoader) {
        prevLoader->setActive(true);
        ReplaceContent(*prevLoader, Navigation::LOADERKEY.at(scene));
    }
    if (sideMenu) sideMenu->setActive(false);
    startRoutine(ChangeScene(timer, scene, false));
}

// Entries for the current screen are discarded on the way. On WORD with a history of HOME, WORD,
// the WORD entry is dropped and HOME is returned, leaving the history empty.
std::optional<Scene> NavigationController::PopStack() {
    auto& history = Navigation::NAVHISTORY();
    while (!history.empty()) {
        Scene entry = std::move(history.back());
        history.pop_back();
        entry.Check();
        engine::Log::info("[PopStack] currScene: " + std::string(memberName(currScene)));
        if (entry.GetScene() != currScene) return entry;
    }
    return std::nullopt;
}

void NavigationController::GetStacks() const {
    for (const Scene& entry : Navigation::NAVHISTORY()) entry.Check();
}

void NavigationController::ReplaceContent(engine::Node& loaderPointer, Navigation::LOADERENUM loaderEnum) {
    const engine::Node* placeholder = Navigation::LoaderTemplate(engine(), loaderEnum);
    if (!placeholder || loaderPointer.childCount() == 0) return;
    // The copy goes under the panel's first child; a panel without children, or a kind without a
    // template, is left as it is.
    engine::Node& host = loaderPointer.child(0);
    engine::Node& copy = engine().instantiate(*placeholder, &host);
    if (auto* rect = ui::RectTransform::of(copy)) {
        // Zero offsets put the copy's edges on its anchors, whatever offsets the template was
        // saved with.
        rect->setOffsetMin({0, 0});
        rect->setOffsetMax({0, 0});
        rect->setLocalScale({1, 1});
    }
}

// The wait equals the slide's duration, so loading begins when the slide's time is up. The enum's
// value is passed as the scene number, so the two numberings must agree. With `pause` set the
// routine waits and loads nothing.
engine::Routine NavigationController::ChangeScene(float timer, Scene::SCENES scene, bool pause) {
    co_await engine::WaitSeconds{timer};
    if (!pause) engine().scenes().loadSceneInBackground(static_cast<int>(scene));
}
