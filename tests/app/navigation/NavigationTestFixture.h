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
#include <random>
#include <stdexcept>
#include <string>

#include "app/content/StartupTables.h"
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
#include "engine/text/FontLibrary.h"
#include "engine/ui/UiInstall.h"
#include "engine/ui/UiNode.h"

class NavigationTest : public ::testing::Test {
protected:
    static engine::text::FontLibrary* fonts() {
        static auto library = engine::text::FontLibrary::open(engine::text::FontLibrary::defaultRegularPath(),
                                                              engine::text::FontLibrary::defaultBoldPath());
        return library.get();
    }

    void SetUp() override {
        ASSERT_NE(fonts(), nullptr) << "Noto Sans CJK must be installed";
        std::random_device random;
        storage_ = std::filesystem::temp_directory_path() /
                   ("vk_nav_" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(storage_);
        GlobalState::Clear();
        Scene::HISTORY.clear();
        Navigation::_NAVHISTORY.clear();
        UtilLocalStorage::SetStorageRoot(storage_);
        InstallStartupTables(LoadStartupTables(VK_DATA_DIR));

        GlobalState::gAuth = std::make_shared<Auth>();
        GlobalState::gAuth->userId = "offline";
        GlobalState::gAuth->nickname = "tester";
        GlobalState::gAppMeta = std::make_shared<AppMeta>();
        GlobalState::gProgress = std::make_shared<Progress>(Progress::NewLearner());

        engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{VK_DATA_DIR, storage_},
                                                   std::make_unique<engine::HeadlessBackend>());
        engine::ui::install(*engine_, *fonts());
        registerNavigationTemplates(*engine_);
        for (int number = 0; number <= 10; ++number) {
            engine_->scenes().registerScene(number, std::string(memberName(static_cast<LOCATION>(number))),
                                            [this, number](engine::Engine& e) { buildStandIn(e, number); });
        }
    }

    void TearDown() override {
        engine_.reset();
        GlobalState::Clear();
        Scene::HISTORY.clear();
        Navigation::_NAVHISTORY.clear();
        std::error_code ec;
        std::filesystem::remove_all(storage_, ec);
    }

    void buildStandIn(engine::Engine& e, int number) {
        engine::Node& canvas = engine::ui::createCanvas(e, "Canvas");
        placeBackKeyHandler(canvas);
        auto extra = extras.find(number);
        if (extra != extras.end()) extra->second(canvas);
    }

    // Loads a scene and lets its components start.
    void open(int scene) {
        engine_->scenes().loadScene(scene);
        engine_->runFrames(2);
    }

    // The scene changer a screen would add to itself.
    SceneController& changer() {
        return canvas().addComponent<SceneController>();
    }

    // Changes scene through a fresh scene changer and lets the new scene start.
    void move(int scene) {
        changer().CallSceneWithoutEffect(scene);
        engine_->runFrames(2);
    }

    void pressBack() {
        backend().queueKey(engine::Key::Back);
        engine_->runFrames(2);
    }

    engine::Node& canvas() {
        engine::Node* found = engine_->scenes().findByName("Canvas", engine::IncludeInactive::Yes);
        if (!found) throw std::runtime_error("no Canvas in the scene");
        return *found;
    }

    engine::HeadlessBackend& backend() { return static_cast<engine::HeadlessBackend&>(engine_->backend()); }
    int activeScene() const { return engine_->scenes().activeSceneNumber(); }

    // The progress record as stored for the offline learner.
    std::unique_ptr<Progress> storedProgress() const { return UtilLocalStorage::LoadStorage<Progress>("Progress"); }

    std::map<int, std::function<void(engine::Node& canvas)>> extras;
    std::filesystem::path storage_;
    std::unique_ptr<engine::Engine> engine_;
};
