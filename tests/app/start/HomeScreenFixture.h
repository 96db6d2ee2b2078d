// A live app start in-process: a headless engine with the UI on the real fonts, the start scene
// and its dialog templates as the app registers them, small stand-in scenes for the screens the
// start screen moves on to, and the learner's records in a temporary storage folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/layouts/Scenes.h"
#include "app/state/GlobalState.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneTree.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/UiNode.h"
#include "tests/app/support/LiveApp.h"
#include "tests/support/AppStateReset.h"

class HomeScreenFixture : public ::testing::Test {
public:
    HomeScreenFixture() {
        registerNavigationTemplates(engine());
        registerStartTemplates(engine());
        auto& scenes = engine().scenes();
        scenes.registerScene(0, "Home", [](engine::Engine& e) { buildStartScene(e); });
        for (int number = 1; number <= 10; ++number) {
            scenes.registerScene(number, "Scene" + std::to_string(number),
                                 [](engine::Engine& e) { engine::ui::createCanvas(e, "Canvas"); });
        }
    }

    void SetUp() override {
        app_.expectReady();
        apptest::resetAppState();
    }
    void TearDown() override { apptest::resetAppState(); }

    static engine::text::FontLibrary* fonts() { return apptest::sharedFonts(); }

    engine::Engine& engine() { return app_.engine(); }
    engine::HeadlessBackend& backend() { return app_.backend(); }
    int scene() const { return app_.activeScene(); }
    const std::filesystem::path& storage() const { return app_.storage(); }

    // Opens scene 0 and lets it start, as the program does.
    void startApp(const std::function<void(engine::Engine&)>& beforeStart = {}) {
        engine().scenes().loadScene(0);
        engine().runFrame();
        if (beforeStart) beforeStart(engine());
        engine().runFrames(3);
    }

    // Runs frames until `done` holds; fails the test instead of hanging when it never does.
    bool runUntil(const std::function<bool()>& done, int maxFrames = 300) { return app_.runUntil(done, maxFrames); }

    template <class T>
    T* find() const {
        return app_.engine().scenes().findComponent<T>(engine::IncludeInactive::Yes);
    }

    std::filesystem::path record(const std::string& name) const { return app_.record(name); }
    bool anyRecord() const { return app_.anyRecord(); }

    apptest::LiveApp app_{"vk_home"};
};
