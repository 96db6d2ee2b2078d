// End-to-end: the built vkbusiness program runs the study_*.txt scripts against a fresh storage
// folder whose learner records the test writes first, through the app's own record storage. The
// scripts name content by placeholders ({{chapter CATEGORY CHAPTER}}, {{step LOCATION}}) that
// the test fills from the shipped tables, so they hold while the course texts are edited.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "app/state/GlobalState.h"
#include "app/state/StartupTables.h"
#include "app/state/UtilLocalStorage.h"
#include "tests/e2e/support/ChapterPlaceholders.h"
#include "tests/e2e/support/ProgramRun.h"

namespace {

// The Korean texts the screens show for the placeholders.
std::string fillPlaceholders(std::string script) {
    static const std::regex step(R"(\{\{step (\w+)\}\})");
    script = e2e::fillChapterNames(std::move(script));
    std::smatch match;
    while (std::regex_search(script, match, step)) {
        std::string name;
        for (const LocationsData& row : *GlobalState::gLocationData)
            if (row.scenename == match[1].str()) name = row.menukor;
        script.replace(match.position(0), match.length(0), name);
    }
    return script;
}

class StudyE2e : public e2e::ProgramCase {
protected:
    StudyE2e() : ProgramCase("vk_study_e2e") {}

    void SetUp() override {
        ProgramCase::SetUp();
        InstallStartupTables(LoadStartupTables(VK_DATA_DIR));
    }
    // An offline learner who has seen the tutorial, with `progress` as the progress record.
    static void writeLearner(const Progress& progress) { e2e::writeOfflineLearner(progress, LANGCODE::KOR, false); }

    // Runs a script of tests/e2e through the program (`vkbusiness --headless --script`) over the
    // storage folder; every command must pass, and every tap must land on what it names.
    void runScript(const std::string& name) {
        const auto script = program_.writeFile(name, fillPlaceholders(e2e::readFile(e2e::scriptsFolder() / name)));
        const e2e::RunResult result = program_.runScript(script);
        EXPECT_EQ(result.exitCode, 0) << result.err << result.out;
        e2e::expectEveryCommandPassed(name, result);
        e2e::expectEveryTapLanded(name, result);
    }
};

Progress atCategoryScreen() {
    Progress progress = Progress::NewLearner();
    progress.Location = static_cast<int>(LOCATION::Category);
    progress.Overview[1] = "1_2";
    progress.Overview[2] = "1_2";
    return progress;
}

TEST_F(StudyE2e, ACategoryOpensItsListALockedStepStaysAndAnOpenStepOpensAndBackReturns) {
    writeLearner(atCategoryScreen());
    runScript("study_open_step.txt");
    auto saved = UtilLocalStorage::LoadStorage<Progress>("Progress");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->Category, 1);
    EXPECT_EQ(saved->Location, static_cast<int>(LOCATION::Category));
}

TEST_F(StudyE2e, BackFromAStepReturnsToTheChapterThatWasShown) {
    writeLearner(atCategoryScreen());
    runScript("study_browse_back.txt");
    auto saved = UtilLocalStorage::LoadStorage<Progress>("Progress");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->Category, 2);
    EXPECT_EQ(saved->Chapter, 2);
    EXPECT_EQ(saved->Location, static_cast<int>(LOCATION::StudyList));
}

TEST_F(StudyE2e, StoryMarksAndTheBestScoreComeFromTheStoredRecord) {
    Progress progress = Progress::NewLearner();
    progress.Category = 3;
    progress.HistoryCategory = 3;
    progress.Chapter = 1;
    progress.HistoryChapter = 1;
    progress.Location = static_cast<int>(LOCATION::StudyList);
    progress.Overview[3] = "2_1";
    progress.SynthesisList = std::map<std::string, std::int32_t>{{"3_1", 92}};
    GlobalState::gProgress = std::make_shared<Progress>(progress);
    GlobalState::gProgress->Stickers.emplace();
    GlobalState::gProgress->Stickers->AddScenarioSticker("000");
    GlobalState::gProgress->Stickers->AddScenarioSticker("101");
    writeLearner(*GlobalState::gProgress);
    runScript("study_marks_score.txt");
}

}  // namespace
