// End-to-end: the review deck through the built program (scripts review_<language>.txt): a
// chapter's words studied, its final quiz with two mistakes reviewed from the result dialog, the
// clock moved on three days, the category screen's due count, a whole session by keyboard with a
// failed card asked again, and the progress page; the screenshots of docs/screenshots.md. The
// deck's database is left in the storage folder, beside the records, with every review.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/media/Picture.h"
#include "engine/media/PictureCodec.h"
#include "tests/e2e/support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

class ReviewE2e : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        program_.expectReady();
        fs::create_directories(program_.dir() / "docs" / "screenshots");
    }

    e2e::ProgramRun program_{"vk_review_e2e"};
};

int count(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    int n = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
        n = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    return n;
}

TEST_P(ReviewE2e, AChapterItsMistakesAndASessionByKeyboard) {
    const std::string language = GetParam();
    const fs::path& dir = program_.dir();
    const fs::path script = e2e::scriptsFolder() / ("review_" + language + ".txt");
    const e2e::RunResult result = program_.run(
        {"--offscreen", "--data", VK_DATA_DIR, "--storage", (dir / "storage").string(), "--script", script.string()},
        {.workingFolder = dir});
    ASSERT_NE(result.exitCode, -1) << "the program did not exit";
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;

    for (const char* screen : {"recall", "typed", "rating", "mistakes", "progress"}) {
        const fs::path shot =
            dir / "docs" / "screenshots" / ("review_" + std::string(screen) + "_" + language + ".png");
        ASSERT_TRUE(fs::exists(shot)) << shot;
        const engine::Picture picture = engine::loadPicture(shot);
        EXPECT_EQ(picture.width(), 540) << shot;
        EXPECT_EQ(picture.height(), 960) << shot;
    }

    // Six quiz answers, then twelve first reviews in the session (the repeat of the failed card
    // is the session's, not the deck's); the mistakes review writes nothing.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2((dir / "storage" / "VK_business" / "Review.offline.sqlite").c_str(), &db,
                              SQLITE_OPEN_READONLY, nullptr),
              SQLITE_OK);
    EXPECT_EQ(count(db, "SELECT count(*) FROM review_log"), 18);
    EXPECT_EQ(count(db, "SELECT count(*) FROM review_log WHERE rating = 1"), 3);
    EXPECT_EQ(count(db, "SELECT count(*) FROM cards"), 12);
    EXPECT_EQ(count(db, "SELECT count(*) FROM cards WHERE lapses = 1"), 0);
    sqlite3_close(db);
}

INSTANTIATE_TEST_SUITE_P(Languages, ReviewE2e, ::testing::Values("kor", "eng", "rus", "vnm"));

// A deck that no longer reads (a half-copied file, a disk fault) never keeps the learner out: it
// is set aside beside the records, an empty one takes its place, and the learner is told once.
TEST(ReviewDamagedE2e, TheDeckIsSetAsideRebuiltAndSaidOnce) {
    e2e::ProgramRun program{"vk_review_damaged_e2e"};
    program.expectReady();
    const fs::path& dir = program.dir();
    fs::create_directories(dir / "docs" / "screenshots");
    const auto run = [&](const char* script) {
        return program.run({"--offscreen", "--data", VK_DATA_DIR, "--storage", (dir / "storage").string(), "--script",
                            (e2e::scriptsFolder() / script).string()},
                           {.workingFolder = dir});
    };
    ASSERT_EQ(run("review_eng.txt").exitCode, 0);
    const fs::path deck = dir / "storage" / "VK_business" / "Review.offline.sqlite";
    ASSERT_TRUE(fs::exists(deck));
    for (const char* part : {"-wal", "-shm"}) fs::remove(fs::path(deck.string() + part));
    std::ofstream(deck, std::ios::binary | std::ios::trunc) << std::string(4096, 'x');

    const e2e::RunResult damaged = run("review_damaged.txt");
    ASSERT_EQ(damaged.exitCode, 0) << damaged.out << damaged.err;
    int setAside = 0;
    for (const auto& entry : fs::directory_iterator(deck.parent_path()))
        setAside += entry.path().filename().string().rfind("Review.offline.sqlite.corrupt-", 0) == 0 ? 1 : 0;
    EXPECT_EQ(setAside, 1);
    EXPECT_NE(program.log().find("is damaged"), std::string::npos);

    const e2e::RunResult again = run("review_damaged_again.txt");
    EXPECT_EQ(again.exitCode, 0) << again.out << again.err;
}

}  // namespace
