// A live app on the headless engine for the category and study-list tests: the shipped tables in
// the global state, the real fonts, every scene and template of the app, and the record files in
// a temporary storage folder. A test sets the learner's records, opens a scene and reads it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "app/content/StartupTables.h"
#include "app/layouts/Scenes.h"
#include "app/state/GlobalState.h"
#include "app/state/UtilLocalStorage.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/UiInstall.h"

class StudyScreenTest : public ::testing::Test {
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
                   ("vk_study_" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(storage_);
        GlobalState::Clear();
        UtilLocalStorage::SetStorageRoot(storage_);
        InstallStartupTables(LoadStartupTables(VK_DATA_DIR));

        GlobalState::gAuth = std::make_shared<Auth>();
        GlobalState::gAuth->userId = "offline";
        GlobalState::gAuth->nickname = "tester";
        GlobalState::gAppMeta = std::make_shared<AppMeta>();
        GlobalState::gAppMeta->isNovice = false;
        GlobalState::gProgress = std::make_shared<Progress>(Progress::NewLearner());

        engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{VK_DATA_DIR, storage_},
                                                   std::make_unique<engine::HeadlessBackend>());
        engine::ui::install(*engine_, *fonts());
        registerScenes(*engine_);
    }

    void TearDown() override {
        engine_.reset();
        GlobalState::Clear();
        std::error_code ec;
        std::filesystem::remove_all(storage_, ec);
    }

    // The learner stands in `category`, `chapter` with the furthest point `overview` there.
    static void placeLearner(int category, int chapter, const std::string& overview) {
        Progress& progress = *GlobalState::gProgress;
        progress.Category = category;
        progress.HistoryCategory = category;
        progress.Chapter = chapter;
        progress.HistoryChapter = chapter;
        progress.Location = static_cast<int>(LOCATION::StudyList);
        progress.Overview[category] = overview;
    }

    // Loads a scene and lets it start (the header and the buttons come in its first frames).
    void open(int scene) {
        engine_->scenes().loadScene(scene);
        engine_->runFrames(3);
    }

    engine::Node& canvas() {
        engine::Node* found = engine_->scenes().findByName("Canvas", engine::IncludeInactive::Yes);
        if (!found) throw std::runtime_error("no Canvas in the scene");
        return *found;
    }

    engine::Engine& engine() { return *engine_; }

    std::filesystem::path storage_;
    std::unique_ptr<engine::Engine> engine_;
};
