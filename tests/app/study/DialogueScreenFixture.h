// A live headless app over the dialogue fixture's data folder (tests/app/support/DialogueContent.h):
// the shipped tables in the global state, a learner standing at the fixture chapter's dialogue,
// and helpers that read the screen: the bubbles, the study lines, the choice panel, the clip. The
// connectivity probe asks a server on 127.0.0.1 that answers with `probeStatus_` (500: offline).
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/layouts/Scenes.h"
#include "app/state/GlobalState.h"
#include "app/state/RecordStore.h"
#include "app/state/UtilLocalStorage.h"
#include "app/study/CompleteStudyController.h"
#include "app/study/ScenarioController.h"
#include "app/study/ScenarioItem.h"
#include "app/study/StudySelectItem.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneTree.h"
#include "engine/media/SoundClip.h"
#include "tests/app/support/DialogueContent.h"
#include "tests/app/support/LiveApp.h"
#include "tests/app/support/LoopbackServer.h"
#include "tests/support/AppStateReset.h"

class DialogueScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "vk_dialogue_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        ASSERT_NE(apptest::sharedFonts(), nullptr) << "Noto Sans CJK must be installed";
        probe_.routes().Get("/probe", [this](const httplib::Request&, httplib::Response& response) {
            ++probeCalls_;
            if (holdProbe_) probe_.hold();  // never answers while the test runs
            response.status = probeStatus_.load();
            response.set_content("probe", "text/plain");
        });
        ASSERT_TRUE(probe_.start());
        probeUrl_ = std::make_unique<apptest::ScopedEnv>("VK_PROBE_URL", probe_.url("/probe"));
        dialoguetest::makeDataFolder(root_ / "data", rows());
        std::filesystem::create_directories(root_ / "storage");
        apptest::resetAppState();
        store_ = std::make_unique<RecordStore>(root_ / "storage");
        engine_ = apptest::headlessEngine(root_ / "data");
        apptest::installShippedTables();
        apptest::setOfflineLearner();
        GlobalState::gAppMeta->isNovice = false;
        placeLearner(dialoguetest::kCategory, dialoguetest::kChapter);
        registerScenes(*engine_);
    }

    void TearDown() override {
        engine_.reset();
        store_.reset();
        probe_.stop();
        apptest::resetAppState();
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    // The fixture's rows; a test case may give others.
    virtual std::vector<ScenarioData> rows() const { return dialoguetest::fixtureDialogue(); }

    static void placeLearner(int category, int chapter) {
        Progress& progress = *GlobalState::gProgress;
        progress.Category = category;
        progress.HistoryCategory = category;
        progress.Chapter = chapter;
        progress.HistoryChapter = chapter;
        progress.Location = static_cast<int>(LOCATION::Scenario);
        progress.Overview[category] = std::to_string(chapter) + "_4";
    }

    // Opens the dialogue and lets it start (the first line is on screen afterwards).
    void open() {
        engine().scenes().loadScene(static_cast<int>(LOCATION::Scenario));
        engine().runFrames(3);
    }

    // Runs frames (with a little real time each, for the transfers in the background) until `done`.
    bool waitFor(const std::function<bool()>& done, int maxFrames = 500) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            engine().runFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ADD_FAILURE() << "condition not reached within " << maxFrames << " frames";
        return done();
    }
    // Opens the dialogue and waits until the connectivity check has answered.
    void openAndProbe() {
        engine::Log::Capture log;
        open();
        waitFor([&log] {
            for (const engine::LogLine& line : log.lines())
                if (line.text.rfind("인터넷 상태 확인 : ", 0) == 0) return true;
            return false;
        });
    }

    engine::Engine& engine() { return *engine_; }
    engine::Node& canvas() { return *engine().scenes().findByName("Canvas", engine::IncludeInactive::Yes); }
    ScenarioController& screen() { return *canvas().getComponent<ScenarioController>(); }

    // Runs one frame after an operation, as a tap would.
    void settle(int frames = 1) { engine().runFrames(frames); }
    void next() {
        screen().OnTouchBtnNext();
        settle();
    }
    void prev() {
        screen().OnTouchBtnPrev();
        settle();
    }
    void choose(int answer) {
        StudySelectItem* panel = choicePanel();
        ASSERT_NE(panel, nullptr) << "no choice on screen";
        panel->SetSelection(answer);
        settle();
    }

    // The live children of a container (destroys wait for the end of the frame).
    static std::vector<engine::Node*> live(engine::Node& container) {
        std::vector<engine::Node*> out;
        for (const auto& child : container.children())
            if (!child->destroyPending()) out.push_back(child.get());
        return out;
    }
    std::vector<std::string> bubbles() {
        std::vector<std::string> texts;
        for (engine::Node* bubble : live(*screen()._chatContent))
            if (auto* item = bubble->getComponent<ScenarioItem>(); item && item->TxtChat)
                texts.push_back(item->TxtChat->text());
        return texts;
    }
    std::vector<ScenarioItem*> studyLines() {
        std::vector<ScenarioItem*> lines;
        for (engine::Node* node : live(*screen()._studyContent))
            if (auto* item = node->getComponent<ScenarioItem>()) lines.push_back(item);
        return lines;
    }
    std::string studyText() {
        std::string text;
        for (ScenarioItem* line : studyLines()) {
            if (!text.empty()) text += '\n';
            text += line->txtKorean->getComponent<engine::ui::Text>()->text();
        }
        return text;
    }
    StudySelectItem* choicePanel() {
        for (engine::Node* node : live(*screen()._studyContent))
            if (auto* panel = node->getComponent<StudySelectItem>()) return panel;
        return nullptr;
    }
    // The sound of the current line's clip while it plays ("t0"), else "".
    std::string playing() {
        const auto& player = screen()._audioNow;
        if (!player || !player->isPlaying() || !player->clip()) return "";
        const std::string& name = player->clip()->name();
        return name.substr(name.rfind('/') + 1);
    }
    std::string pointer() { return screen()._cursor.key() + "#" + std::to_string(screen()._cursor.index()); }

    std::filesystem::path root_;
    apptest::LoopbackServer probe_;
    std::atomic<int> probeStatus_{500};
    std::atomic<int> probeCalls_{0};
    std::atomic<bool> holdProbe_{false};
    std::unique_ptr<apptest::ScopedEnv> probeUrl_;
    std::unique_ptr<RecordStore> store_;
    std::unique_ptr<engine::Engine> engine_;
};
