// A headless app for the navigation tests: the shipped tables in the global state, the real font,
// the navigation templates, record files in a temporary storage folder, and small stand-in scenes
// 0..10 named after their LOCATION. Each stand-in is a "Canvas" carrying the back-key handler; a
// test can add more to a scene through `extras` before loading it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/layouts/ExitQuestionLayout.h"
#include "app/layouts/Scenes.h"
#include "app/navigation/Navigation.h"
#include "app/navigation/Scene.h"
#include "app/navigation/SceneController.h"
#include "app/state/GlobalState.h"
#include "app/state/UtilLocalStorage.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneTree.h"
#include "engine/ui/UiInstall.h"
#include "engine/ui/UiNode.h"
#include "tests/app/support/LiveApp.h"
#include "tests/support/AppStateReset.h"

class NavigationTest : public ::testing::Test {
protected:
    void SetUp() override {
        app_.expectReady();
        apptest::resetAppState();
        apptest::installShippedTables();
        apptest::setOfflineLearner();

        registerNavigationTemplates(engine());
        for (int number = 0; number <= 10; ++number) {
            engine().scenes().registerScene(number, std::string(memberName(static_cast<LOCATION>(number))),
                                            [this, number](engine::Engine& e) { buildStandIn(e, number); });
        }
    }

    void TearDown() override {
        app_.close();
        apptest::resetAppState();
    }

    void buildStandIn(engine::Engine& e, int number) {
        engine::Node& canvas = engine::ui::createCanvas(e, "Canvas");
        placeBackKeyHandler(canvas);
        auto extra = extras.find(number);
        if (extra != extras.end()) extra->second(canvas);
    }

    // Loads a scene and lets its components start.
    void open(int scene) { app_.open(scene, 2); }

    // The scene changer a screen would add to itself.
    SceneController& changer() { return canvas().addComponent<SceneController>(); }

    // Changes scene through a fresh scene changer and lets the new scene start.
    void move(int scene) {
        changer().CallSceneWithoutEffect(scene);
        engine().runFrames(2);
    }

    void pressBack() {
        backend().queueKey(engine::Key::Back);
        engine().runFrames(2);
    }

    engine::Node& canvas() { return app_.canvas(); }

    engine::HeadlessBackend& backend() { return app_.backend(); }
    int activeScene() const { return app_.activeScene(); }
    engine::Engine& engine() const { return app_.engine(); }
    const std::filesystem::path& storage() const { return app_.storage(); }

    // The progress record as stored for the offline learner.
    std::unique_ptr<Progress> storedProgress() const { return UtilLocalStorage::LoadStorage<Progress>("Progress"); }

    std::map<int, std::function<void(engine::Node& canvas)>> extras;
    apptest::LiveApp app_{"vk_nav"};
};
