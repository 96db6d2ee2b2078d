// End-to-end: the achievement dialog of a learner whose sticker book holds two story endings, a
// word sticker and a final-quiz score in entertainment, chapter 3. The records are written with
// the app's own record writer before the run, so one book holds every kind of sticker and a score
// band; a sticker earned through a real dialogue is followed into this dialog by DialogueE2eTest.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/state/AppMeta.h"
#include "app/state/Auth.h"
#include "app/state/Progress.h"
#include "app/state/Sticker.h"
#include "app/state/UtilLocalStorage.h"
#include "engine/media/Picture.h"
#include "engine/media/PictureCodec.h"
#include "tests/e2e/support/ProgramRun.h"
#include "tests/support/AppStateReset.h"

namespace {

namespace fs = std::filesystem;

// A learner with two story endings, a word sticker and a score of 85 in entertainment, chapter 3,
// who has seen the tutorial.
void writeLearnerWithStickers(LANGCODE language) {
    Auth marker;
    marker.type = NetworkStatus::offline;
    UtilLocalStorage::SaveStorage(marker, "Auth");
    Auth learner;
    learner.type = NetworkStatus::offline;
    learner.nickname = "Mina";
    learner.langCode = language;
    UtilLocalStorage::SaveStorage(learner, "Auth.offline");
    Progress progress;
    progress.Location = static_cast<std::int32_t>(LOCATION::Category);
    Sticker book;
    Sticker::Content& chapter = book.GetContent(2, 3);
    chapter.scenario[2] = "Images/Common/sticker2";
    chapter.scenario[5] = "Images/Common/sticker5";
    chapter.word = "Images/Common/sticker_word";
    chapter.assessment = "85";
    book._count = 3;
    progress.Stickers = book;
    UtilLocalStorage::SaveStorage(progress, "Progress.offline");
    AppMeta settings;
    settings.isNovice = false;
    UtilLocalStorage::SaveStorage(settings, "AppMeta");
}

// A learner studying travel chapter 1 who reached its first dialogue ending and its words sticker.
void writeLearnerWithFirstStickers() {
    Auth marker;
    marker.type = NetworkStatus::offline;
    UtilLocalStorage::SaveStorage(marker, "Auth");
    Auth learner;
    learner.type = NetworkStatus::offline;
    learner.nickname = "Mina";
    learner.langCode = LANGCODE::ENG;
    UtilLocalStorage::SaveStorage(learner, "Auth.offline");
    Progress progress = Progress::NewLearner();
    progress.Location = static_cast<std::int32_t>(LOCATION::Category);
    progress.Category = 1;
    progress.Chapter = 1;
    Sticker book;
    Sticker::Content& chapter = book.GetContent(1, 1);
    chapter.scenario[0] = "Images/Common/sticker0";
    chapter.word = "Images/Common/sticker_word";
    book._count = 2;
    progress.Stickers = book;
    UtilLocalStorage::SaveStorage(progress, "Progress.offline");
    AppMeta settings;
    settings.isNovice = false;
    UtilLocalStorage::SaveStorage(settings, "AppMeta");
}

class AchievementsE2e : public e2e::ProgramCase {
protected:
    AchievementsE2e() : ProgramCase("vk_achieve_e2e") {}
};

TEST_F(AchievementsE2e, TheDialogSwipesToTheCategoryAndShowsTheChaptersStickersAndLevel) {
    writeLearnerWithStickers(LANGCODE::ENG);

    e2e::RunResult r = program_.runScript(e2e::scriptsFolder() / "achievements_sticker_pages.txt");
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    e2e::expectEveryCommandPassed("achievements_sticker_pages", r);
}

TEST_F(AchievementsE2e, TheBoardOpensOnTheChapterOfStudyWithItsEarnedStickersShown) {
    writeLearnerWithFirstStickers();
    e2e::RunResult r = program_.runScript(e2e::scriptsFolder() / "achievements_earned_first.txt");
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    e2e::expectEveryCommandPassed("achievements_earned_first", r);
}

}  // namespace

namespace {

class AchievementShotsE2e : public ::testing::TestWithParam<std::pair<const char*, LANGCODE>> {
protected:
    void SetUp() override {
        program_.expectReady();
        program_.openRecords();
        fs::create_directories(program_.dir() / "docs" / "screenshots");
        fs::create_directories(program_.dir() / "tests" / "e2e" / "fixtures");
        fs::copy_file(e2e::scriptsFolder() / "fixtures" / "portrait.jpg",
                      program_.dir() / "tests" / "e2e" / "fixtures" / "portrait.jpg");
    }
    void TearDown() override { apptest::resetAppState(); }
    e2e::ProgramRun program_{"vk_achieve_shots"};
};

TEST_P(AchievementShotsE2e, TheScriptPhotographsBothPagesMyPageAndTheWebPictureCrop) {
    const auto [language, code] = GetParam();
    writeLearnerWithStickers(code);
    const fs::path& dir = program_.dir();
    const e2e::RunResult result = program_.run(
        {"--offscreen", "--data", VK_DATA_DIR, "--storage", program_.storage().string(), "--script",
         (e2e::scriptsFolder() / ("shots_achievements_" + std::string(language) + ".txt")).string()},
        {.prefix = "VK_PICTURE_URL=" + e2e::shellQuoted("file://" + (dir / "tests/e2e/fixtures/portrait.jpg").string()),
         .workingFolder = dir});
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    e2e::expectEveryCommandPassed("shots_achievements", result);
    for (const char* page : {"achieve_page1", "achieve_page2", "mypage", "mypage_web"}) {
        const std::string name = std::string(page) + "_" + language + ".png";
        const fs::path shot = dir / "docs" / "screenshots" / name;
        EXPECT_EQ(engine::loadPicture(shot).width(), 540) << shot;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, AchievementShotsE2e,
                         ::testing::Values(std::pair{"kor", LANGCODE::KOR}, std::pair{"eng", LANGCODE::ENG},
                                           std::pair{"rus", LANGCODE::RUS}, std::pair{"vnm", LANGCODE::VNM}));

}  // namespace
