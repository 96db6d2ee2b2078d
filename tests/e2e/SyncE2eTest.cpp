// End-to-end: three storage folders as three devices of one learner, each with offline progress
// of its own, signing in from the settings dialog of the built program against the member
// service program on 127.0.0.1 (its database an SQLite file of the case). The first studies travel
// chapter 1 offline through the driver; the second has finished a chapter of entertainment and
// scored higher in travel 1's final quiz. Both add their progress to the account; after both have
// synced (each again at its next start) both hold both chapters' steps and the higher score. The third keeps its progress apart: its account has the
// others' progress and not its own, and the service never gets it. Every device's offline records
// stay as they were, and the question is asked only once.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/state/GlobalState.h"
#include "app/state/RecordStore.h"
#include "app/state/UtilLocalStorage.h"
#include "tests/e2e/support/ProgramRun.h"
#include "tests/support/AppStateReset.h"
#include "tests/tools/support/MemberServiceProcess.h"

namespace {

namespace fs = std::filesystem;

// An offline learner at the category screen who has done chapter 1 of `category` (its vocabulary
// sticker, the furthest point in chapter 2) and scored `score` in the final quiz of travel 1.
Progress studied(int category, int score) {
    Progress progress = Progress::NewLearner();
    progress.Stickers.emplace();
    progress.Stickers->GetContent(category, 1).word = "Sprites/Sticker/word";
    progress.Stickers->_count = 1;
    progress.SynthesisList = std::map<std::string, std::int32_t>{{"1_1", score}};
    progress.Overview[category] = "2_1";
    return progress;
}

// Waits (up to 20 s) until the service has logged `count` merged syncs: a device's run may end
// before the answer is back, but not before the service has stored what it sent.
bool syncsLogged(const membertest::Serving& service, std::size_t count) {
    for (int i = 0; i < 2000; ++i) {
        const std::string log = service.err();
        std::size_t found = 0;
        for (std::size_t at = log.find(": merged"); at != std::string::npos; at = log.find(": merged", at + 1)) ++found;
        if (found >= count) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Rows of a query on the device's review deck of kim, each row's columns joined by "|".
std::vector<std::string> deckRows(const fs::path& file, const char* sql) {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                std::string row;
                for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                    const auto* text = sqlite3_column_text(stmt, i);
                    if (i) row += '|';
                    if (text) row += reinterpret_cast<const char*>(text);
                }
                rows.push_back(row);
            }
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return rows;
}

class SyncE2e : public ::testing::Test {
protected:
    void SetUp() override {
        for (auto* device : {&a_, &b_, &c_}) device->expectReady();
        ASSERT_TRUE(fs::exists(membertest::binary())) << membertest::binary();
        const fs::path input = a_.writeFile("password", "pw-kim\n");
        const std::string add = e2e::shellQuoted(membertest::binary().string()) + " add-account --database " +
                                e2e::shellQuoted(database()) + " kim < " + e2e::shellQuoted(input.string()) +
                                " > /dev/null";
        ASSERT_EQ(std::system(add.c_str()), 0);
        fs::remove(input);
    }
    void TearDown() override { apptest::resetAppState(); }

    std::string database() const { return (a_.dir() / "member.sqlite3").string(); }

    // Writes the device's offline learner; its progress file's bytes, to compare later.
    std::string seed(e2e::ProgramRun& device, const Progress& progress) {
        fs::create_directories(device.storage());
        {
            apptest::resetAppState();
            RecordStore store(device.storage());
            e2e::writeOfflineLearner(progress, LANGCODE::ENG, false);
        }
        apptest::resetAppState();
        return e2e::readFile(device.record("Progress.offline"));
    }

    e2e::RunResult run(e2e::ProgramRun& device, const std::string& script, int port) {
        e2e::RunOptions options;
        options.prefix = "VK_MEMBER_URL=http://127.0.0.1:" + std::to_string(port);
        return device.run({"--headless", "--data", VK_DATA_DIR, "--storage", device.storage().string(), "--timeout",
                           "5", "--script", (e2e::scriptsFolder() / script).string()},
                          options);
    }

    // The offline learner's progress as the device left it.
    std::unique_ptr<Progress> kimOnOffline(e2e::ProgramRun& device) {
        apptest::resetAppState();
        RecordStore store(device.storage());
        auto auth = std::make_shared<Auth>();
        auth->type = NetworkStatus::offline;
        auth->userId = "offline";
        GlobalState::gAuth = auth;
        auto progress = UtilLocalStorage::LoadStorage<Progress>("Progress");
        apptest::resetAppState();
        return progress;
    }

    // kim's progress as the device left it, read with the app's own reader.
    std::unique_ptr<Progress> kimOn(e2e::ProgramRun& device) {
        apptest::resetAppState();
        RecordStore store(device.storage());
        auto auth = std::make_shared<Auth>();
        auth->type = NetworkStatus::online;
        auth->userId = "kim";
        GlobalState::gAuth = auth;
        auto progress = UtilLocalStorage::LoadStorage<Progress>("Progress");
        apptest::resetAppState();
        return progress;
    }

    // Travel chapter 1 studied to its grammar step (the warm-up and the vocabulary done), as the
    // first device did.
    static bool travelStudied(const Progress& progress) { return progress.Overview.at(1) == "1_3"; }
    // Chapter 1 of `category` finished: its vocabulary sticker, and the learner on to chapter 2.
    static bool chapterDone(const Progress& progress, int category) {
        if (!progress.Stickers) return false;
        const auto found = progress.Stickers->Contents.find(static_cast<CATEGORY>(category));
        if (found == progress.Stickers->Contents.end()) return false;
        const auto chapter = found->second.find(1);
        return chapter != found->second.end() && chapter->second.word.has_value() &&
               progress.Overview.at(category) == "2_1";
    }

    e2e::ProgramRun a_{"vk_sync_e2e_a"}, b_{"vk_sync_e2e_b"}, c_{"vk_sync_e2e_c"};
};

#define EXPECT_RUN_PASSES(result) EXPECT_EQ((result).exitCode, 0) << (result).out << (result).err

TEST_F(SyncE2e, TwoDevicesConvergeAndAThirdKeepsItsOwnApart) {
    Progress atStudyList = Progress::NewLearner();
    atStudyList.Location = static_cast<std::int32_t>(LOCATION::StudyList);
    atStudyList.Category = 1;
    atStudyList.Chapter = 1;
    atStudyList.SynthesisList = std::map<std::string, std::int32_t>{{"1_1", 80}};
    seed(a_, atStudyList);
    membertest::Serving service(fs::path(), a_.dir(), {"--database", database()});
    ASSERT_GT(service.port(), 0) << service.err();
    EXPECT_RUN_PASSES(run(a_, "sync_study_travel1.txt", service.port()));
    {
        const auto studiedHere = kimOnOffline(a_);
        ASSERT_TRUE(studiedHere);
        ASSERT_EQ(studiedHere->Overview.at(1), "1_3") << "the study reached the grammar step offline";
    }
    const std::string offlineA = e2e::readFile(a_.record("Progress.offline"));
    const std::string offlineB = seed(b_, studied(2, 95));
    const std::string offlineC = seed(c_, studied(3, 100));

    // Each device studied its own chapter offline; both add it to the account, then each starts
    // again and finds the other's.
    EXPECT_RUN_PASSES(run(a_, "sync_signin_add.txt", service.port()));
    ASSERT_TRUE(syncsLogged(service, 1)) << service.err();
    EXPECT_RUN_PASSES(run(b_, "sync_signin_add.txt", service.port()));
    ASSERT_TRUE(syncsLogged(service, 2)) << service.err();
    for (auto* device : {&a_, &b_}) {
        EXPECT_RUN_PASSES(run(*device, "sync_start.txt", service.port()));
        const auto progress = kimOn(*device);
        ASSERT_TRUE(progress) << device->dir();
        EXPECT_TRUE(travelStudied(*progress)) << "studied on the first device, " << device->dir();
        EXPECT_TRUE(chapterDone(*progress, 2)) << "on the second, " << device->dir();
        ASSERT_TRUE(progress->SynthesisList);
        EXPECT_EQ(progress->SynthesisList->at("1_1"), 95) << "the higher best score, " << device->dir();
    }

    // The warm-up answered offline came into kim's deck with the added progress; answered again on
    // the first device, signed in, all six answers reach the second device's deck with the same
    // card states.
    EXPECT_RUN_PASSES(run(a_, "sync_review_warmup.txt", service.port()));
    ASSERT_TRUE(syncsLogged(service, 6)) << service.err();
    EXPECT_RUN_PASSES(run(b_, "sync_start.txt", service.port()));
    {
        const char* log = "SELECT card, time, rating FROM review_log ORDER BY time, card, rating";
        const char* cards =
            "SELECT id, kind, reviewed, stability, difficulty, last_review, due, interval_days, reps, lapses "
            "FROM cards WHERE reviewed = 1 ORDER BY id";
        const auto logA = deckRows(a_.record("Review.kim.sqlite"), log);
        EXPECT_EQ(logA.size(), 6u) << "three warm-up answers offline, three signed in";
        EXPECT_EQ(deckRows(b_.record("Review.kim.sqlite"), log), logA);
        const auto cardsA = deckRows(a_.record("Review.kim.sqlite"), cards);
        EXPECT_EQ(cardsA.size(), 3u);
        EXPECT_EQ(deckRows(b_.record("Review.kim.sqlite"), cards), cardsA);
    }

    // The third keeps its own apart: the account's progress comes in, its own does not go out.
    EXPECT_RUN_PASSES(run(c_, "sync_signin_keep.txt", service.port()));
    ASSERT_TRUE(syncsLogged(service, 8)) << service.err();
    EXPECT_RUN_PASSES(run(c_, "sync_start.txt", service.port()));
    const auto kept = kimOn(c_);
    ASSERT_TRUE(kept);
    EXPECT_TRUE(travelStudied(*kept) && chapterDone(*kept, 2));
    EXPECT_FALSE(chapterDone(*kept, 3)) << "this device's own progress stayed apart";
    EXPECT_EQ(kept->SynthesisList->at("1_1"), 95);
    // Asked once only: signing in again goes straight on.
    EXPECT_RUN_PASSES(run(c_, "sync_signin_again.txt", service.port()));

    EXPECT_EQ(e2e::readFile(a_.record("Progress.offline")), offlineA) << "the offline records stay";
    EXPECT_EQ(e2e::readFile(b_.record("Progress.offline")), offlineB);
    EXPECT_EQ(e2e::readFile(c_.record("Progress.offline")), offlineC);
    // The session's key and the password stay out of every log.
    for (auto* device : {&a_, &b_, &c_}) {
        const std::string token =
            nlohmann::json::parse(e2e::readFile(device->record("Session.kim")), nullptr, false).value("token", "");
        ASSERT_EQ(token.size(), 64u) << device->dir();
        EXPECT_EQ(device->log().find(token), std::string::npos);
        EXPECT_EQ(device->log().find("pw-kim"), std::string::npos);
    }
    EXPECT_EQ(service.err().find("pw-kim"), std::string::npos);
}

// The question, offscreen in four languages, for docs/screenshots.md.
class GuestQuestionShotsE2e : public SyncE2e, public ::testing::WithParamInterface<const char*> {};

TEST_P(GuestQuestionShotsE2e, TheScriptPhotographsTheQuestion) {
    const std::string language = GetParam();
    const LANGCODE code = language == "kor"   ? LANGCODE::KOR
                          : language == "eng" ? LANGCODE::ENG
                          : language == "rus" ? LANGCODE::RUS
                                              : LANGCODE::VNM;
    fs::create_directories(a_.storage());
    {
        apptest::resetAppState();
        RecordStore store(a_.storage());
        e2e::writeOfflineLearner(studied(1, 80), code, false);
    }
    apptest::resetAppState();
    fs::create_directories(a_.dir() / "docs" / "screenshots");
    membertest::Serving service(fs::path(), a_.dir(), {"--database", database()});
    ASSERT_GT(service.port(), 0) << service.err();
    e2e::RunOptions options;
    options.prefix = "VK_MEMBER_URL=http://127.0.0.1:" + std::to_string(service.port());
    options.workingFolder = a_.dir();
    const e2e::RunResult result =
        a_.run({"--offscreen", "--data", VK_DATA_DIR, "--storage", a_.storage().string(), "--timeout", "5", "--script",
                (e2e::scriptsFolder() / ("sync_question_shot_" + language + ".txt")).string()},
               options);
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    EXPECT_TRUE(fs::exists(a_.dir() / "docs" / "screenshots" / ("guest_question_" + language + ".png")));
}

INSTANTIATE_TEST_SUITE_P(Languages, GuestQuestionShotsE2e, ::testing::Values("kor", "eng", "rus", "vnm"));

}  // namespace
