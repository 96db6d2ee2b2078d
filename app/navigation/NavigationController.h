// The older sliding navigator: moves between a few named screens (Scene::_SCENENAME) with a slide,
// showing a placeholder layout while the next screen loads, and keeps its own breadcrumb history
// (Navigation::NAVHISTORY) shown as "홈 > 어휘 및 표현".
#pragma once

#include <optional>

#include "app/navigation/Navigation.h"
#include "app/navigation/Scene.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

class NavigationController : public engine::ComponentOf<NavigationController> {
public:
    // ---- Inputs set by the screen layout.
    float timer = 0.4f;                           // slide and delay time, seconds
    engine::Handle<engine::ui::Text> navTxtComp;  // the breadcrumb
    engine::Handle<engine::Node> prevLoader;      // hosts a placeholder during a back slide
    engine::Handle<engine::Node> nextLoader;      // hosts a placeholder during a forward slide
    engine::Handle<engine::Node> screenPanel;     // slides out on a back step
    engine::Handle<engine::Node> mainCanvas;      // the screen's root canvas
    Scene::SCENES currScene = Scene::SCENES::HOME;
    engine::Handle<engine::Node> sideMenu;

    float _canvasWidth = 0;
    float _canvasHeight = 0;

    // Bound to buttons with the SCENES value as a number.
    void CallScene(int sceneEnumVal);
    void CallScene(Scene::SCENES sceneToMove);
    void BackToScene();
    // Pops entries until one names another screen than this one; none when the stack runs out.
    std::optional<Scene> PopStack();
    void GetStacks() const;
    // Puts a copy of the placeholder template under the first child of `loaderPointer`, filling it.
    void ReplaceContent(engine::Node& loaderPointer, Navigation::LOADERENUM loaderEnum);
    engine::Routine ChangeScene(float timer, Scene::SCENES scene, bool pause);

protected:
    void start() override;
};
