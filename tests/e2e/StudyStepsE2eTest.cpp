// End-to-end: the study screens through the built program on the fixture content folder
// (tests/support/StudyContent.h): the vocabulary step walked to its end, Continue into grammar and
// Exit to the study list with the overview advanced and stored, the same in Vietnamese on the
// English table, the culture piece played, paused, jumped and finished; and the screenshots of
// these screens (offscreen renderer), which VK_SHOTS_OUT=<folder> keeps.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "app/state/GlobalState.h"
#include "app/state/UtilLocalStorage.h"
#include "engine/media/PictureCodec.h"
#include "tests/e2e/support/ProgramRun.h"
#include "tests/support/StudyContent.h"

namespace {

namespace fs = std::filesystem;

class StudyStepsE2e : public e2e::ProgramCase {
protected:
    StudyStepsE2e() : ProgramCase("vk_steps_e2e") {}

    void SetUp() override {
        ProgramCase::SetUp();
        content_ = program_.dir() / "content";
        studyfixture::makeStudyContent(content_, studyfixture::Slips::LeftOut);
    }

    // An offline learner on travel chapter 1's study list, past the tutorial, reached up to `overview`.
    static void writeLearner(LANGCODE language, const std::string& overview) {
        Progress progress = Progress::NewLearner();
        progress.Category = 1;
        progress.HistoryCategory = 1;
        progress.Chapter = 1;
        progress.HistoryChapter = 1;
        progress.Location = static_cast<int>(LOCATION::StudyList);
        progress.Overview[1] = overview;
        e2e::writeOfflineLearner(progress, language, false);
    }

    e2e::RunResult run(const std::string& name, const char* mode = "--headless") {
        const fs::path script = e2e::scriptsFolder() / name;
        e2e::RunResult result = program_.run(
            {mode, "--data", content_.string(), "--storage", program_.storage().string(), "--script", script.string()},
            {.workingFolder = program_.dir()});
        EXPECT_EQ(result.exitCode, 0) << result.err << result.out;
        EXPECT_FALSE(result.lines.empty()) << name << ": the program printed nothing";
        e2e::expectEveryCommandPassed(name, result);
        e2e::expectEveryTapLanded(name, result);
        return result;
    }

    static std::unique_ptr<Progress> stored() { return UtilLocalStorage::LoadStorage<Progress>("Progress"); }

    fs::path content_;
};

TEST_F(StudyStepsE2e, WordsToTheEndThenGrammarThenTheStudyListWithTheOverviewAdvanced) {
    writeLearner(LANGCODE::ENG, "1_2");
    run("steps_word_grammar.txt");
    auto saved = stored();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->Location, static_cast<int>(LOCATION::StudyList));
    EXPECT_EQ(saved->Category, 1);
    EXPECT_EQ(saved->Chapter, 1);
    EXPECT_EQ(saved->Overview.at(1), "1_4");  // words and grammar done: the dialogue is next
}

TEST_F(StudyStepsE2e, ATapOnAnEntryDuringRepeatAllPlaysItOnceAndStaysThere) {
    writeLearner(LANGCODE::ENG, "1_2");
    const e2e::RunResult result = run("steps_word_tap_once.txt");
    // Nothing but the tapped entry's three sounds after the tap: the driver saw them one by one
    // and then silence for three seconds.
    EXPECT_EQ(result.out.find("w0103"), std::string::npos) << result.out;
}

TEST_F(StudyStepsE2e, AVietnameseLearnerStudiesOnTheEnglishTable) {
    writeLearner(LANGCODE::VNM, "1_2");
    run("steps_word_vietnamese.txt");
    auto saved = stored();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->Overview.at(1), "1_3");
}

TEST_F(StudyStepsE2e, TheCulturePieceIsPlayedPausedJumpedAndFinished) {
    writeLearner(LANGCODE::KOR, "1_7");
    run("steps_culture.txt");
    auto saved = stored();
    ASSERT_NE(saved, nullptr);
    // The culture piece ends chapter 1: the next row of the course is chapter 2's warm-up.
    EXPECT_EQ(saved->Chapter, 2);
    EXPECT_EQ(saved->Overview.at(1), "2_1");
}

TEST_F(StudyStepsE2e, SlowListeningIsKeptAcrossARestart) {
    writeLearner(LANGCODE::KOR, "1_7");
    run("steps_culture_slow.txt");
    writeLearner(LANGCODE::KOR, "1_7");  // the same place again; the setting file stays
    run("steps_culture_slow_restart.txt");
    EXPECT_TRUE(fs::exists(program_.storage() / "PlaybackSpeed.txt"));
}

TEST_F(StudyStepsE2e, LeavingTheFinishedCulturePieceBackOrThroughThePanel) {
    writeLearner(LANGCODE::KOR, "1_7");
    run("steps_culture_leave.txt");
    auto saved = stored();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->Chapter, 2);
}

TEST_F(StudyStepsE2e, AFailedThenAPassedFinalQuizKeepTheBestScoreAcrossARestart) {
    writeLearner(LANGCODE::KOR, "1_6");
    run("steps_quiz_pass_fail.txt");
    auto saved = stored();
    ASSERT_NE(saved, nullptr);
    ASSERT_TRUE(saved->SynthesisList);
    EXPECT_EQ(saved->SynthesisList->at("1_1"), 100);
    run("steps_quiz_scores_after_restart.txt");
}

TEST_F(StudyStepsE2e, AWarmUpQuestionConfirmedWrongThreeTimesOffersContinue) {
    writeLearner(LANGCODE::KOR, "1_1");
    run("steps_quiz_warmup.txt");
}

TEST_F(StudyStepsE2e, AnAnswerRowNotChosenIsOutlinedAllRoundWithNoBlueAtItsCorners) {
    writeLearner(LANGCODE::KOR, "1_1");
    const fs::path script = e2e::scriptsFolder() / "screens_answer_rows.txt";
    const e2e::RunResult result =
        program_.run({"--offscreen", "--window-size", "1080x1920", "--data", content_.string(), "--storage",
                      program_.storage().string(), "--script", script.string()},
                     {.workingFolder = program_.dir()});
    ASSERT_EQ(result.exitCode, 0) << result.err << result.out;
    e2e::expectEveryCommandPassed("screens_answer_rows.txt", result);
    std::optional<std::array<float, 4>> row;
    for (const auto& line : result.lines)
        if (line.value("name", "") == "Answer1" && line.contains("rect") && line["rect"].is_array())
            row = std::array<float, 4>{line["rect"][0], line["rect"][1], line["rect"][2], line["rect"][3]};
    ASSERT_TRUE(row) << result.out;
    const engine::Picture shot = engine::loadPicture(program_.dir() / "answer_rows.png");
    ASSERT_EQ(shot.width(), 1080);
    const int x = static_cast<int>((*row)[0]), y = static_cast<int>((*row)[1]);
    const int w = static_cast<int>((*row)[2]), h = static_cast<int>((*row)[3]);
    // No pixel of the chosen look's blue shows through at the four rounded corners.
    int blue = 0;
    for (const auto& [cx, cy] :
         {std::pair{x, y}, std::pair{x + w - 20, y}, std::pair{x, y + h - 20}, std::pair{x + w - 20, y + h - 20}})
        for (int py = cy; py < cy + 20; ++py)
            for (int px = cx; px < cx + 20; ++px) {
                const engine::Rgba8 p = shot.pixel(px, py);
                if (p.b > p.r + 20) ++blue;
            }
    EXPECT_EQ(blue, 0) << "blue pixels at the corners of the row not chosen";
    // Its edge is drawn all along: the middle of the top and bottom edges are darker than its face.
    const engine::Rgba8 face = shot.pixel(x + w * 9 / 10, y + h / 2);
    for (const int edgeY : {y + 1, y + h - 2}) {
        const engine::Rgba8 edge = shot.pixel(x + w / 2, edgeY);
        EXPECT_GE(face.g - edge.g, 8) << "edge at y " << edgeY << ": " << int(edge.g) << " against " << int(face.g);
    }
}

class StudyScreensE2e : public StudyStepsE2e, public ::testing::WithParamInterface<const char*> {};

TEST_P(StudyScreensE2e, TheStudyScreensArePhotographed) {
    const std::string language = GetParam();
    const LANGCODE code = language == "kor"   ? LANGCODE::KOR
                          : language == "rus" ? LANGCODE::RUS
                          : language == "vnm" ? LANGCODE::VNM
                                              : LANGCODE::ENG;
    if (code == LANGCODE::RUS || code == LANGCODE::VNM) {
        // The fixture's quiz, whose answers the scripts know, and its words without a translation
        // (as the fixture has them for Vietnamese), in place of the shipped chapter.
        const fs::path tables = content_ / "Tables";
        const std::string learner = code == LANGCODE::RUS ? "RUS" : "VNM";
        fs::copy_file(tables / "Exercise_KOR.json", tables / ("Exercise_" + learner + ".json"),
                      fs::copy_options::overwrite_existing);
        studyfixture::leaveWordsUntranslated(content_, learner);
    }
    writeLearner(code, "1_7");
    fs::create_directories(program_.dir() / "docs" / "screenshots");
    run("screens_study_" + language + ".txt", "--offscreen");
    writeLearner(code, "1_7");
    run("screens_quiz_" + language + ".txt", "--offscreen");
    for (const auto& entry : fs::directory_iterator(program_.dir() / "docs" / "screenshots"))
        EXPECT_GT(fs::file_size(entry.path()), 10000u) << entry.path();
}

INSTANTIATE_TEST_SUITE_P(Languages, StudyScreensE2e, ::testing::Values("kor", "eng", "rus", "vnm"));

}  // namespace
