// A live app on the headless engine for the category and study-list tests: the shipped tables in
// the global state, the real fonts, every scene and template of the app, and the record files in
// a temporary storage folder. A test sets the learner's records, opens a scene and reads it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/layouts/Scenes.h"
#include "app/state/GlobalState.h"
#include "engine/core/Engine.h"
#include "tests/app/support/LiveApp.h"
#include "tests/support/AppStateReset.h"

class StudyScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        app_.expectReady();
        apptest::resetAppState();
        apptest::installShippedTables();
        apptest::setOfflineLearner();
        GlobalState::gAppMeta->isNovice = false;
        registerScenes(engine());
    }

    void TearDown() override {
        app_.close();
        apptest::resetAppState();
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
    void open(int scene) { app_.open(scene, 3); }

    engine::Node& canvas() { return app_.canvas(); }

    engine::Engine& engine() { return app_.engine(); }

    apptest::LiveApp app_{"vk_study"};
};
