// The app's side of the progress sync against the member service on 127.0.0.1 (an SQLite database
// of the case): the progress record read out and written back without lowering anything, the
// merged state taken in and saved, and what an unreachable service or a refused token leaves.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/account/ProgressSync.h"
#include "app/account/ProgressSyncRecord.h"
#include "app/account/SyncSession.h"
#include "app/state/GlobalState.h"
#include "app/state/UtilLocalStorage.h"
#include "engine/core/Engine.h"
#include "tests/app/support/LiveApp.h"
#include "tests/app/support/LoopbackServer.h"
#include "tests/support/AppStateReset.h"
#include "tests/tools/support/MemberServiceThread.h"
#include "tools/member_service/MemberStore.h"

namespace {

Progress studiedChapter(int category, int chapter, int score) {
    Progress progress = Progress::NewLearner();
    progress.Stickers.emplace();
    progress.Stickers->GetContent(category, chapter).word = "word.png";
    progress.Stickers->GetContent(category, chapter).scenario[3] = "ending.png";
    progress.Stickers->_count = 2;
    progress.SynthesisList =
        std::map<std::string, std::int32_t>{{std::to_string(category) + "_" + std::to_string(chapter), score}};
    progress.Overview[category] = std::to_string(chapter + 1) + "_1";
    return progress;
}

TEST(ProgressSyncRecord, ARecordReadsOutAndBackAndIsNeverLowered) {
    const Progress home = studiedChapter(2, 5, 70);
    Progress fresh = Progress::NewLearner();
    EXPECT_TRUE(ApplySyncState(SyncStateOf(home), fresh));
    EXPECT_EQ(fresh.Stickers->Contents, home.Stickers->Contents);
    EXPECT_EQ(fresh.Stickers->_count, 2) << "the count follows the slots filled";
    EXPECT_EQ(fresh.SynthesisList, home.SynthesisList);
    EXPECT_EQ(fresh.Overview, home.Overview);

    // An older, lower state changes nothing.
    Progress ahead = studiedChapter(2, 5, 90);
    ahead.Overview[2] = "9_3";
    const Progress before = ahead;
    EXPECT_FALSE(ApplySyncState(SyncStateOf(home), ahead));
    EXPECT_EQ(ahead, before);

    // Keys the record has no place for are left out.
    progress_sync::SyncState foreign;
    foreign.flags["7_1/word"] = "x";
    foreign.flags["1_13/word"] = "x";
    foreign.flags["1_1/unknown"] = "x";
    foreign.stickers["1_1/8"] = "x";
    foreign.bestScores["x_1"] = 5;
    Progress untouched = Progress::NewLearner();
    EXPECT_FALSE(ApplySyncState(foreign, untouched));
    EXPECT_EQ(untouched, Progress::NewLearner());
    EXPECT_FALSE(HasStudied(SyncStateOf(Progress::NewLearner())));
    EXPECT_TRUE(HasStudied(SyncStateOf(home)));
}

class ProgressSyncTest : public ::testing::Test {
protected:
    void SetUp() override {
        app_.expectReady();
        apptest::resetAppState();
        apptest::installShippedTables();
        std::string error;
        ASSERT_TRUE(store_.migrate(error)) << error;
        ASSERT_TRUE(store_.addAccount("kim", "pw-kim", error)) << error;
        ASSERT_TRUE(service_.start());
        memberUrl_.emplace("VK_MEMBER_URL", service_.url(""));
        // kim, signed in on this device, has studied travel 1.
        auto auth = std::make_shared<Auth>();
        auth->type = NetworkStatus::online;
        auth->userId = "kim";
        GlobalState::gAuth = auth;
        GlobalState::gProgress = std::make_shared<Progress>(studiedChapter(1, 1, 60));
        ASSERT_TRUE(UtilLocalStorage::SaveProgress());
        std::optional<member::Session> session;
        ASSERT_EQ(store_.signIn("kim", "pw-kim", session), member::Check::Match);
        token_ = session->token;
        ASSERT_TRUE(SaveSyncSession("kim", SyncSession{token_, session->expiresAt, true}));
    }
    void TearDown() override {
        memberUrl_.reset();
        service_.stop();
        app_.close();
        apptest::resetAppState();
    }

    // One sync to its end, with real time for the transfer.
    std::optional<ProgressSync::Outcome> syncOnce() {
        ProgressSync& sync = ProgressSync::Of(app_.engine());
        std::optional<ProgressSync::Outcome> outcome;
        sync.onFinished = [&outcome](ProgressSync::Outcome o) { outcome = o; };
        sync.Request();
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!outcome && std::chrono::steady_clock::now() < end) {
            app_.engine().runFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        sync.onFinished = nullptr;
        return outcome;
    }
    std::string progressFile() const {
        std::ifstream in(UtilLocalStorage::GetStoragePath("Progress.kim"), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    apptest::LiveApp app_{"vk_progress_sync"};
    member::MemberStore store_{(app_.storage() / "member.sqlite3").string(), 2};
    membertest::ServerThread service_{store_};
    std::optional<apptest::ScopedEnv> memberUrl_;
    std::string token_;
};

TEST_F(ProgressSyncTest, TheMergedStateComesInAndIsSaved) {
    // Another device of kim's has done travel 3 and scored higher in travel 1.
    progress_sync::SyncState other = SyncStateOf(studiedChapter(1, 3, 0));
    other.bestScores["1_1"] = 85;
    ASSERT_EQ(store_.sync(token_, "kim", other).outcome, member::SyncResult::Outcome::Merged);

    EXPECT_EQ(syncOnce(), ProgressSync::Outcome::Merged);
    Progress& now = *GlobalState::gProgress;
    EXPECT_TRUE(now.Stickers->GetContent(1, 1).word && now.Stickers->GetContent(1, 3).word);
    EXPECT_EQ(now.SynthesisList->at("1_1"), 85);
    EXPECT_EQ(now.Overview.at(1), "4_1");
    auto saved = UtilLocalStorage::LoadStorage<Progress>("Progress");
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, now) << "written through the record's save";
    EXPECT_TRUE(progress_sync::Covers(*store_.progress("kim"), SyncStateOf(studiedChapter(1, 1, 60))))
        << "and this device's progress reached the service";
}

TEST_F(ProgressSyncTest, AnUnreachableServiceChangesNothing) {
    memberUrl_.reset();
    memberUrl_.emplace("VK_MEMBER_URL", "http://127.0.0.1:9");
    const std::string before = progressFile();
    const Progress inMemory = *GlobalState::gProgress;
    EXPECT_EQ(syncOnce(), ProgressSync::Outcome::Unreachable);
    EXPECT_EQ(progressFile(), before);
    EXPECT_EQ(*GlobalState::gProgress, inMemory);
    EXPECT_TRUE(LoadSyncSession("kim")) << "the session is kept for the next try";
}

TEST_F(ProgressSyncTest, ARefusedTokenIsForgottenAndNothingChanges) {
    ASSERT_TRUE(SaveSyncSession("kim", SyncSession{std::string(64, 'e'), 0, true}));
    const std::string before = progressFile();
    EXPECT_EQ(syncOnce(), ProgressSync::Outcome::Refused);
    EXPECT_FALSE(LoadSyncSession("kim"));
    EXPECT_EQ(progressFile(), before);
    EXPECT_EQ(store_.progress("kim"), progress_sync::SyncState{});
    EXPECT_EQ(syncOnce(), ProgressSync::Outcome::NotSignedIn) << "until the next sign-in";
}

}  // namespace
