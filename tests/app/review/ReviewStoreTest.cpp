// The review store on real files in a temporary folder: answers written and read back, due
// counts and progress, a damaged database set aside, and kills in the middle of a session.
#include "app/review/ReviewStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <string>

#include "app/review/UtcTime.h"

namespace {

using review::CardKind;
using review::Rating;
using review::ReviewStore;

class ReviewStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        folder_ = std::filesystem::temp_directory_path() / ("vk_review_" + std::to_string(random()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }
    std::filesystem::path dbFile() const { return folder_ / "Review.offline.sqlite"; }
    int filesStartingWith(const std::string& prefix) const {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
            count += entry.path().filename().string().rfind(prefix, 0) == 0 ? 1 : 0;
        }
        return count;
    }

    std::filesystem::path folder_;
    const std::int64_t t0 = *review::parseUtcTime("2027-01-04T09:00:00Z");
    static constexpr std::int64_t day = 86400;
};

TEST_F(ReviewStoreTest, KeepsCardsAndLogAcrossOpens) {
    {
        auto store = ReviewStore::open(dbFile());
        ASSERT_TRUE(store);
        EXPECT_FALSE(store->rebuilt());
        EXPECT_TRUE(store->meet("word:1:ko", CardKind::WordToMeaning, t0));
        EXPECT_TRUE(store->meet("word:1:ko", CardKind::WordToMeaning, t0 + 50));  // met again: unchanged
        EXPECT_TRUE(store->meet("word:2:ko", CardKind::WordToMeaning, t0));
        const auto answered = store->answer("quiz:7", CardKind::Quiz, t0, Rating::Good);
        ASSERT_TRUE(answered);
        EXPECT_EQ(answered->intervalDays, 3);
    }
    auto store = ReviewStore::open(dbFile());
    ASSERT_TRUE(store);
    EXPECT_EQ(store->reviewCount(), 1);
    const auto quiz = store->card("quiz:7");
    ASSERT_TRUE(quiz);
    EXPECT_EQ(quiz->kind, CardKind::Quiz);
    EXPECT_EQ(quiz->memory.due, t0 + 3 * day);
    const auto met = store->card("word:1:ko");
    ASSERT_TRUE(met);
    EXPECT_FALSE(met->memory.reviewed);
    EXPECT_EQ(met->memory.due, t0);
    // New cards are due at once; the quiz card three days on.
    EXPECT_EQ(store->dueCount(t0), 2);
    EXPECT_EQ(store->dueCount(t0 + 3 * day), 3);
    const auto due = store->dueCards(t0 + 3 * day, 2);
    ASSERT_EQ(due.size(), 2u);
    EXPECT_EQ(due[0].id, "word:1:ko");
}

TEST_F(ReviewStoreTest, KeepsTheLearnersDesiredRetention) {
    {
        auto store = ReviewStore::open(dbFile());
        ASSERT_TRUE(store);
        EXPECT_DOUBLE_EQ(store->desiredRetention(), 0.9);
        EXPECT_TRUE(store->setDesiredRetention(0.99));  // beyond the setting's range
        EXPECT_DOUBLE_EQ(store->desiredRetention(), 0.95);
    }
    auto store = ReviewStore::open(dbFile());
    ASSERT_TRUE(store);
    EXPECT_DOUBLE_EQ(store->desiredRetention(), 0.95);
    // A higher retention asks sooner: Easy on a new card gives 8 days at 0.9, fewer at 0.95.
    const auto card = store->answer("quiz:1", CardKind::Quiz, t0, Rating::Easy);
    ASSERT_TRUE(card);
    EXPECT_LT(card->intervalDays, 8);
    EXPECT_TRUE(store->setDesiredRetention(0.5));
    EXPECT_DOUBLE_EQ(store->desiredRetention(), 0.80);
}

TEST_F(ReviewStoreTest, AWrongQuizAnswerIsALapseOfALearnedCard) {
    auto store = ReviewStore::open(dbFile());
    ASSERT_TRUE(store);
    ASSERT_TRUE(store->answer("quiz:3", CardKind::Quiz, t0, Rating::Good));
    const auto lapsed = store->answer("quiz:3", CardKind::Quiz, t0 + 3 * day, Rating::Again);
    ASSERT_TRUE(lapsed);
    EXPECT_EQ(lapsed->lapses, 1);
    EXPECT_EQ(lapsed->reps, 2);
    EXPECT_LT(lapsed->stability, 2.3065);
}

TEST_F(ReviewStoreTest, ProgressCountsStreakMaturityDueDaysAndRetention) {
    auto store = ReviewStore::open(dbFile());
    ASSERT_TRUE(store);
    // Studied on days 0, 1, 2 and 4 (a gap at day 3).
    for (const std::int64_t d : {0, 1, 2, 4}) {
        ASSERT_TRUE(store->meet("word:" + std::to_string(d), CardKind::WordToMeaning, t0 + d * day));
    }
    // A card kept Easy until its interval is long: mature.
    std::int64_t t = t0;
    for (int i = 0; i < 3; ++i) {
        const auto card = store->answer("quiz:easy", CardKind::Quiz, t, Rating::Easy);
        ASSERT_TRUE(card);
        t = card->due;
    }
    ASSERT_TRUE(store->answer("quiz:fail", CardKind::Quiz, t0 + 4 * day, Rating::Good));
    ASSERT_TRUE(store->answer("quiz:fail", CardKind::Quiz, t0 + 5 * day, Rating::Again));

    const auto progress = store->progress(t0 + 5 * day);
    EXPECT_EQ(progress.daysInARow, 2);  // days 4 and 5
    EXPECT_EQ(progress.learned, 2);
    EXPECT_EQ(progress.mature, 1);
    // Of the four words met, all are overdue today; the lapsed card comes back tomorrow.
    EXPECT_EQ(progress.duePerDay[0], 4);
    EXPECT_EQ(progress.duePerDay[1], 1);
    // Reviews of learned cards in the last 30 days: the Easy ones on days 8 and 8+n fall out of
    // the window's end, the Again of day 5 falls in.
    ASSERT_TRUE(progress.retention30);
    EXPECT_EQ(progress.reviews30, 1);
    EXPECT_DOUBLE_EQ(*progress.retention30, 0.0);
    // Yesterday's run still counts on a day not studied yet.
    EXPECT_EQ(store->progress(t0 + 6 * day).daysInARow, 2);
    EXPECT_EQ(store->progress(t0 + 7 * day).daysInARow, 0);
}

TEST_F(ReviewStoreTest, SetsADamagedDatabaseAsideAndStartsEmpty) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::string badPage(8192, '\x5a');
    badPage.replace(0, 16, std::string("SQLite format 3\0", 16));
    const Case cases[] = {
        {"not a database", "this is not a database at all, only some text that fills a page or two"},
        {"a header over garbage", badPage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        std::ofstream(dbFile(), std::ios::binary) << c.bytes;
        auto store = ReviewStore::open(dbFile());
        ASSERT_TRUE(store);
        EXPECT_TRUE(store->rebuilt());
        EXPECT_FALSE(store->inMemory());
        EXPECT_EQ(store->dueCount(t0), 0);
        ASSERT_TRUE(store->answer("quiz:1", CardKind::Quiz, t0, Rating::Good));
        EXPECT_EQ(filesStartingWith("Review.offline.sqlite.corrupt-"), 1);
        store.reset();
        // Said once: the rebuilt database opens cleanly afterwards.
        auto again = ReviewStore::open(dbFile());
        ASSERT_TRUE(again);
        EXPECT_FALSE(again->rebuilt());
        EXPECT_EQ(again->reviewCount(), 1);
    }
}

TEST_F(ReviewStoreTest, AFolderThatCannotHoldTheDatabaseKeepsTheDeckInMemory) {
    const auto blocker = folder_ / "file";
    std::ofstream(blocker) << "x";
    auto store = ReviewStore::open(blocker / "Review.offline.sqlite");
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->inMemory());
    EXPECT_TRUE(store->answer("quiz:1", CardKind::Quiz, t0, Rating::Good));
    EXPECT_EQ(store->reviewCount(), 1);
}

// A child answers cards in a loop and reports each committed answer on a pipe; it is killed
// with SIGKILL at a random point, several times. After each kill the database must pass its
// integrity check, every reported answer must be in the log, at most the one in flight beyond
// them, and each card's repetitions must equal its lines in the log.
TEST_F(ReviewStoreTest, AKillLosesAtMostTheAnswerInFlight) {
    std::mt19937 random(7);
    int reportedTotal = 0;
    for (int round = 0; round < 4; ++round) {
        int channel[2];
        ASSERT_EQ(pipe(channel), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(channel[0]);
            auto store = ReviewStore::open(dbFile());
            std::int64_t t = t0 + round * 1000;
            for (int i = 0;; ++i) {
                const std::string id = "card:" + std::to_string(i % 37);
                if (store && store->answer(id, CardKind::Quiz, ++t, static_cast<Rating>(1 + i % 4))) {
                    const char mark = '.';
                    if (write(channel[1], &mark, 1) != 1) { _exit(1); }
                }
            }
        }
        close(channel[1]);
        const int wanted = 20 + static_cast<int>(random() % 60);
        int reported = 0;
        char mark;
        while (reported < wanted && read(channel[0], &mark, 1) == 1) { ++reported; }
        kill(child, SIGKILL);
        while (read(channel[0], &mark, 1) == 1) {
            ++reported;  // answers committed and reported before the kill landed
        }
        close(channel[0]);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        reportedTotal += reported;

        auto store = ReviewStore::open(dbFile());
        ASSERT_TRUE(store);
        EXPECT_FALSE(store->rebuilt());
        const int logged = store->reviewCount();
        EXPECT_GE(logged, reportedTotal);
        EXPECT_LE(logged, reportedTotal + 1);
        reportedTotal = logged;
        store.reset();

        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(dbFile().c_str(), &db), SQLITE_OK);
        sqlite3_stmt* check = nullptr;
        sqlite3_prepare_v2(db,
                           "SELECT (SELECT count(*) FROM cards c WHERE c.reps != "
                           "(SELECT count(*) FROM review_log l WHERE l.card = c.id)), "
                           "(SELECT integrity_check FROM pragma_integrity_check)",
                           -1, &check, nullptr);
        ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
        EXPECT_EQ(sqlite3_column_int(check, 0), 0);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 1)), "ok");
        sqlite3_finalize(check);
        sqlite3_close(db);
    }
}

}  // namespace
