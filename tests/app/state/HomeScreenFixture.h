// A live app start in-process: a headless engine with the UI on the real fonts, the start scene
// and its dialog templates as the app registers them, small stand-in scenes for the screens the
// start screen moves on to, and the learner's records in a temporary storage folder.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "app/layouts/Scenes.h"
#include "app/state/GlobalState.h"
#include "app/state/UtilLocalStorage.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneTree.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/UiInstall.h"
#include "engine/ui/UiNode.h"
#include "tests/engine/support/RunUntil.h"

class HomeScreenFixture : public ::testing::Test {
public:
    HomeScreenFixture() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vk_home_XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) storage_ = pattern;
        auto backend = std::make_unique<engine::HeadlessBackend>();
        backend_ = backend.get();
        engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{VK_DATA_DIR, storage_}, std::move(backend));
        if (fonts()) engine::ui::install(*engine_, *fonts());
        registerNavigationTemplates(*engine_);
        registerStartTemplates(*engine_);
        auto& scenes = engine_->scenes();
        scenes.registerScene(0, "Home", [](engine::Engine& e) { buildStartScene(e); });
        for (int number = 1; number <= 10; ++number) {
            scenes.registerScene(number, "Scene" + std::to_string(number),
                                 [](engine::Engine& e) { engine::ui::createCanvas(e, "Canvas"); });
        }
    }
    ~HomeScreenFixture() override {
        engine_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(storage_, ignored);
    }

    void SetUp() override {
        ASSERT_FALSE(storage_.empty());
        ASSERT_NE(fonts(), nullptr) << "Noto Sans CJK must be installed";
        GlobalState::Clear();
        UtilLocalStorage::SetStorageRoot(storage_);
    }
    void TearDown() override { GlobalState::Clear(); }

    static engine::text::FontLibrary* fonts() {
        static std::unique_ptr<engine::text::FontLibrary> library = engine::text::FontLibrary::open(
            engine::text::FontLibrary::defaultRegularPath(), engine::text::FontLibrary::defaultBoldPath());
        return library.get();
    }

    engine::Engine& engine() { return *engine_; }
    int scene() const { return engine_->scenes().activeSceneNumber(); }

    // Opens scene 0 and lets it start, as the program does.
    void startApp(const std::function<void(engine::Engine&)>& beforeStart = {}) {
        engine_->scenes().loadScene(0);
        engine_->runFrame();
        if (beforeStart) beforeStart(*engine_);
        engine_->runFrames(3);
    }

    // Runs frames until `done` holds; fails the test instead of hanging when it never does.
    bool runUntil(const std::function<bool()>& done, int maxFrames = 300) {
        return engine_test::runUntil(*engine_, done, maxFrames);
    }

    template <class T>
    T* find() const {
        return engine_->scenes().findComponent<T>(engine::IncludeInactive::Yes);
    }

    std::filesystem::path record(const std::string& name) const {
        return storage_ / std::string(UtilLocalStorage::root) / name;
    }
    bool anyRecord() const {
        const auto folder = storage_ / std::string(UtilLocalStorage::root);
        return std::filesystem::exists(folder) && !std::filesystem::is_empty(folder);
    }

    std::filesystem::path storage_;
    std::unique_ptr<engine::Engine> engine_;
    engine::HeadlessBackend* backend_ = nullptr;
};
