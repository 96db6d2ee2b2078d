// End-to-end: the built vkbusiness program runs the backkey_*.txt and dialogs_*.txt scripts (the
// back key along the history, over dialogs and the tutorial, the exit question, the dialog stack)
// against a fresh storage folder whose learner records the test writes first, through the app's
// own record storage. Placeholders ({{chapter CATEGORY CHAPTER}}, {{scene}}) are filled from the
// shipped tables and the case, so the scripts hold while the course texts are edited.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

#include "app/state/GlobalState.h"
#include "app/state/StartupTables.h"
#include "app/state/UtilGUILang.h"
#include "app/state/UtilLocalStorage.h"
#include "tests/e2e/support/ChapterPlaceholders.h"
#include "tests/e2e/support/ProgramRun.h"

namespace {

// The chapter names as the study list shows them, then the case's own values.
std::string fillPlaceholders(std::string script, const std::map<std::string, std::string>& values) {
    script = e2e::fillChapterNames(std::move(script));
    for (const auto& [key, value] : values) {
        const std::string placeholder = "{{" + key + "}}";
        for (auto at = script.find(placeholder); at != std::string::npos; at = script.find(placeholder, at))
            script.replace(at, placeholder.size(), value);
    }
    return script;
}

int sceneOf(LOCATION location) { return GlobalState::gLocationDictionary.at(location)->sceneid; }

class BackKeyE2e : public e2e::ProgramCase {
protected:
    BackKeyE2e() : ProgramCase("vk_backkey_e2e") {}

    void SetUp() override {
        ProgramCase::SetUp();
        InstallStartupTables(LoadStartupTables(VK_DATA_DIR));
    }
    // A Korean offline learner with `progress` as the progress record.
    static void writeLearner(const Progress& progress, bool novice = false) {
        e2e::writeOfflineLearner(progress, LANGCODE::KOR, novice);
    }

    // The progress record as the program left it on disk.
    Progress savedProgress() {
        auto saved = UtilLocalStorage::LoadStorage<Progress>("Progress");
        if (!saved) {
            ADD_FAILURE() << "no progress record was saved";
            return {};
        }
        return *saved;
    }

    // Runs a script of tests/e2e through the program (`vkbusiness --headless --script`) over the
    // storage folder.
    e2e::RunResult run(const std::string& name, const std::map<std::string, std::string>& values = {}) {
        const auto script =
            program_.writeFile(name, fillPlaceholders(e2e::readFile(e2e::scriptsFolder() / name), values));
        return program_.runScript(script);
    }

    // Every command must pass, and every tap must land on what it names.
    void runScript(const std::string& name, const std::map<std::string, std::string>& values = {}) {
        const e2e::RunResult result = run(name, values);
        EXPECT_EQ(result.exitCode, 0) << name << "\n" << result.err << result.out;
        expectAllPassed(name, result);
    }

    // Every line is JSON, every command passed and every tap landed on what it names.
    static void expectAllPassed(const std::string& name, const e2e::RunResult& result) {
        e2e::expectEveryCommandPassed(name, result);
        e2e::expectEveryTapLanded(name, result);
    }

    // The titles of the dialog windows that a run's dumps show as active.
    static std::vector<std::string> shownDialogTitles(const e2e::RunResult& result) {
        std::vector<std::string> titles;
        for (const nlohmann::json& line : result.lines) {
            if (line.value("cmd", "") != "dump" || !line.contains("path") || !line.value("active", false)) continue;
            const std::string path = line["path"];
            if (path.find("Window(Clone)/Wrap/Content/Header/Title/Text") != std::string::npos &&
                line["text"].is_string())
                titles.push_back(line["text"]);
        }
        return titles;
    }
};

// A learner on the category screen who was last in chapter 3, with entertainment reached up to
// chapter 4, order 3.
Progress atCategoryScreenInChapter3() {
    Progress progress = Progress::NewLearner();
    progress.Chapter = 3;
    progress.HistoryChapter = 3;
    progress.Overview[2] = "4_3";
    return progress;
}

// The exit question's title ("Are you sure?") as a Korean learner reads it.
std::string koreanExitTitle() { return FindGUIText(GlobalState::gGUITextData, "n_are_you_sure", LANGCODE::KOR); }

TEST_F(BackKeyE2e, TwoHistoryEntriesLeadBackToTheListAndTheCategoryScreenThenTheExitQuestionAsks) {
    writeLearner(atCategoryScreenInChapter3());
    const e2e::RunResult result = run("backkey_history_two_entries.txt");
    EXPECT_EQ(result.exitCode, 0) << result.err << result.out;
    expectAllPassed("backkey_history_two_entries.txt", result);
    EXPECT_EQ(shownDialogTitles(result), std::vector<std::string>{koreanExitTitle()}) << result.out;
    // The back step onto the category screen restores what was recorded when the category screen
    // was left (category 2, the chapter then, 3), not the chapter browsed to (4), and it does not
    // reset the header's progress (category and chapter 0).
    const Progress saved = savedProgress();
    EXPECT_EQ(saved.Location, static_cast<int>(LOCATION::Category));
    EXPECT_EQ(saved.Category, 2);
    EXPECT_EQ(saved.Chapter, 3);
    runScript("backkey_history_restart.txt");
}

// Opened from the start screen, a screen has no history to go back along, whichever it is.
class BackKeyE2eAfterStart : public BackKeyE2e, public ::testing::WithParamInterface<LOCATION> {};

TEST_P(BackKeyE2eAfterStart, TheBackKeyAsksBeforeLeavingAndStays) {
    Progress progress = Progress::NewLearner();
    progress.Location = static_cast<int>(GetParam());
    progress.Category = 2;
    progress.HistoryCategory = 2;
    progress.Chapter = 1;
    progress.HistoryChapter = 1;
    progress.Overview[2] = "1_3";
    writeLearner(progress);
    const e2e::RunResult result = run("backkey_after_start.txt", {{"scene", std::to_string(sceneOf(GetParam()))}});
    EXPECT_EQ(result.exitCode, 0) << result.err << result.out;
    expectAllPassed("backkey_after_start.txt", result);
    EXPECT_EQ(shownDialogTitles(result), std::vector<std::string>{koreanExitTitle()}) << result.out;
    EXPECT_EQ(savedProgress().Location, static_cast<int>(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(BackKey, BackKeyE2eAfterStart,
                         ::testing::Values(LOCATION::Category, LOCATION::StudyList, LOCATION::Word,
                                           LOCATION::Introduce),
                         [](const ::testing::TestParamInfo<LOCATION>& info) {
                             return std::string(memberName(info.param));
                         });

TEST_F(BackKeyE2e, TheBackKeyHidesTheFirstVisitTutorialAndStaysOnTheScreen) {
    writeLearner(Progress::NewLearner(), true);
    runScript("backkey_tutorial_first_visit.txt");
    auto meta = UtilLocalStorage::LoadStorage<AppMeta>("AppMeta");
    ASSERT_NE(meta, nullptr);
    EXPECT_FALSE(meta->isNovice);
}

TEST_F(BackKeyE2e, TheExitQuestionIsDismissedOrCancelledAndItsLeavingButtonEndsTheProgram) {
    writeLearner(Progress::NewLearner());
    const e2e::RunResult result = run("backkey_exit_leave.txt");
    EXPECT_EQ(result.exitCode, 0) << result.err << result.out;
    expectAllPassed("backkey_exit_leave.txt", result);
    // The leaving tap is the last command that ran: the program ended with it, not at the end of
    // the script (the line after it would fail).
    ASSERT_FALSE(result.lines.empty()) << result.err;
    const nlohmann::json& last = result.lines.back();
    EXPECT_EQ(last.value("cmd", ""), "tap") << last.dump();
    EXPECT_TRUE(last.value("node", "").ends_with("/ExitQuestion(Clone)/BtnExit")) << last.dump();
    EXPECT_EQ(last.value("ok", false), true) << last.dump();
    EXPECT_EQ(result.out.find("expect-scene\",\"ok\":false"), std::string::npos) << result.out;
}

TEST_F(BackKeyE2e, TheBackKeyClosesOnlyTheSettingsDialogAndTheNextPressActsBelowIt) {
    writeLearner(Progress::NewLearner());
    const e2e::RunResult result = run("dialogs_settings_back.txt");
    EXPECT_EQ(result.exitCode, 0) << result.err << result.out;
    expectAllPassed("dialogs_settings_back.txt", result);
    // One dialog at a time: the settings dialog, then (after it was closed) the exit question.
    const std::string settings = FindGUIText(GlobalState::gGUITextData, "n_setting", LANGCODE::KOR);
    EXPECT_EQ(shownDialogTitles(result), (std::vector<std::string>{settings, koreanExitTitle()})) << result.out;
}

TEST_F(BackKeyE2e, TheLanguageDialogOfAFirstStartIsNotClosedByTheBackKey) {
    const e2e::RunResult result = run("dialogs_language_first_start.txt");
    EXPECT_EQ(result.exitCode, 0) << result.err << result.out;
    expectAllPassed("dialogs_language_first_start.txt", result);
    // Only the top dialog is shown: the language dialog, then the profile dialog over it.
    EXPECT_EQ(shownDialogTitles(result), (std::vector<std::string>{"Select Language", "Profile"})) << result.out;
    // The dialogs still completed the first start.
    GlobalState::gAuth = std::make_shared<Auth>();
    GlobalState::gAuth->userId = "offline";
    auto auth = UtilLocalStorage::LoadStorage<Auth>("Auth.offline");
    ASSERT_NE(auth, nullptr);
    EXPECT_EQ(auth->nickname, "Mina");
    EXPECT_EQ(auth->langCode, LANGCODE::ENG);
}

// All dialog windows of the start screen are "Window(Clone)" siblings with the same child paths;
// the driver's path names the visible one, so the profile dialog's close button can be tapped.
TEST_F(BackKeyE2e, ClosingTheProfileDialogShowsTheLanguageDialogAgain) {
    runScript("dialogs_profile_close_reveals_language.txt");
    GlobalState::gAuth = std::make_shared<Auth>();
    GlobalState::gAuth->userId = "offline";
    auto auth = UtilLocalStorage::LoadStorage<Auth>("Auth.offline");
    ASSERT_NE(auth, nullptr);
    EXPECT_EQ(auth->langCode, LANGCODE::RUS);
}

}  // namespace
