// Study screens on a live headless app over the fixture content folder (tests/support/StudyContent.h):
// the folder is made once for the test program; each test places the learner and opens a scene.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/layouts/Scenes.h"
#include "app/navigation/Scene.h"
#include "app/state/GlobalState.h"
#include "app/state/StartupTables.h"
#include "app/study/CompleteStudyController.h"
#include "engine/core/Engine.h"
#include "engine/media/AudioPlayer.h"
#include "tests/app/support/LiveApp.h"
#include "tests/support/AppStateReset.h"
#include "tests/support/StudyContent.h"

// The content folder, made on first use and removed when the test program ends.
inline const std::filesystem::path& studyContentFolder() {
    struct Folder {
        std::filesystem::path path;
        Folder() {
            std::string pattern = (std::filesystem::temp_directory_path() / "vk_study_content_XXXXXX").string();
            if (::mkdtemp(pattern.data()) != nullptr) path = pattern;
            studyfixture::makeStudyContent(path);
        }
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder folder;
    return folder.path;
}

class StudyContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        app_.expectReady();
        apptest::resetAppState();
        InstallStartupTables(LoadStartupTables(studyContentFolder()));
        apptest::setOfflineLearner();
        GlobalState::gAppMeta->isNovice = false;
        GlobalState::gAuth->langCode = LANGCODE::ENG;
        registerScenes(engine());
    }
    void TearDown() override {
        app_.close();
        apptest::resetAppState();
    }

    // The learner on `location` of travel chapter `chapter`, then the scene of that location.
    void openStep(LOCATION location, int chapter, LANGCODE lang = LANGCODE::ENG) {
        GlobalState::gAuth->langCode = lang;
        Progress& p = *GlobalState::gProgress;
        p.Category = 1;
        p.Chapter = chapter;
        p.HistoryCategory = 1;
        p.HistoryChapter = chapter;
        p.Location = static_cast<int>(location);
        p.Overview[1] = std::to_string(chapter) + "_2";
        app_.open(static_cast<int>(location), 3);
    }

    engine::Engine& engine() { return app_.engine(); }
    engine::Node& canvas() { return app_.canvas(); }
    engine::Node& node(const std::string& path) {
        engine::Node* n = canvas().find(path);
        if (!n) throw std::runtime_error("no node " + path);
        return *n;
    }
    // The names of the clips playing anywhere in the scene.
    std::vector<std::string> playing() {
        std::vector<std::string> out;
        for (auto* player : canvas().getComponentsInChildren<engine::AudioPlayer>(engine::IncludeInactive::Yes))
            if (player->isPlaying() && player->clip()) out.push_back(player->clip()->name());
        return out;
    }

    apptest::LiveApp app_{"vk_study", studyContentFolder()};
};
