// The member service's data on both of its databases, SQLite always and PostgreSQL when a server
// is given (ScratchDatabase.h): the migrations, sign-in with sessions, tokens that expire or were
// never given, the sync merge and its refusals over HTTP, syncs at once that lose nothing, and the
// import of an accounts file of earlier versions.
#include <gtest/gtest.h>

#include <httplib.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <climits>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/sync/SyncStateJson.h"
#include "tests/tools/support/MemberServiceThread.h"
#include "tests/tools/support/ScratchDatabase.h"
#include "tools/member_service/AccountStore.h"
#include "tools/member_service/MemberService.h"
#include "tools/member_service/MemberStore.h"

namespace {

using membertest::Backend;
using progress_sync::SyncState;

// Runs each test once per database, on a scratch database of its own that starts with the accounts
// kim and lee. The usual path is to sign in, hand the token to sync together with a learner and
// some progress, and read the result back through the store or, for what is really kept, through a
// separate connection. The store takes its time from now_, so a test ages a session by adding to
// that number instead of waiting. Migration has to come before the first account, and the store
// has to go before its database.
class MemberStoreTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        // A skip here leaves both pointers null; TearDown still runs, and resetting a null pointer
        // does nothing.
        if (GetParam() == Backend::Postgres && !membertest::postgresUrl()) GTEST_SKIP() << membertest::kNoPostgres;
        database_ = std::make_unique<membertest::ScratchDatabase>(GetParam());
        store_ = makeStore();
        std::string error;
        ASSERT_TRUE(store_->migrate(error)) << error;
        ASSERT_TRUE(store_->addAccount("kim", "pw-kim", error)) << error;
        ASSERT_TRUE(store_->addAccount("lee", "pw-lee", error)) << error;
    }
    void TearDown() override {
        store_.reset();
        database_.reset();
    }

    // Each call opens another store on the same database, which lets a test play several services.
    // The clock reads now_ through this, so a store must not outlive the fixture.
    std::unique_ptr<member::MemberStore> makeStore() {
        return std::make_unique<member::MemberStore>(
            database_->where(), 8, [this] { return now_.load(); }, kSessionSeconds);
    }
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value; after a failed
    // sign-in the test goes on with an empty token.
    std::string signIn(const std::string& id, const std::string& password) {
        std::optional<member::Session> session;
        EXPECT_EQ(store_->signIn(id, password, session), member::Check::Match);
        return session ? session->token : std::string();
    }
    // Progress of one chapter: studied("1_1", 80) has the flag "1_1/word" and the best score 80
    // for "1_1". Different chapters therefore never overlap, and the same chapter differs in its
    // score alone.
    static SyncState studied(const std::string& chapter, int score) {
        SyncState state;
        state.flags[chapter + "/word"] = "word.png";
        state.bestScores[chapter] = score;
        return state;
    }

    static constexpr std::int64_t kSessionSeconds = 3600;
    // Atomic because stores may ask for the time from several threads at once.
    std::atomic<std::int64_t> now_{1'800'000'000};
    std::unique_ptr<membertest::ScratchDatabase> database_;
    std::unique_ptr<member::MemberStore> store_;
};

TEST_P(MemberStoreTest, MigrationsApplyOnceInOrderWhoeverStartsThem) {
    EXPECT_EQ(store_->appliedMigrations(), (std::vector<int>{1, 2, 3, 4}));
    // Four more services starting at once on the same database: none applies a step twice.
    std::vector<std::thread> starts;
    // The threads only count failures; the test thread judges them after the joins.
    std::atomic<int> failed{0};
    for (int i = 0; i < 4; ++i)
        starts.emplace_back([&] {
            std::string error;
            if (!makeStore()->migrate(error)) ++failed;
        });
    for (auto& t : starts) t.join();
    EXPECT_EQ(failed.load(), 0);
    EXPECT_EQ(store_->appliedMigrations(), (std::vector<int>{1, 2, 3, 4}));
    std::optional<member::Session> session;
    EXPECT_EQ(store_->signIn("kim", "pw-kim", session), member::Check::Match) << "the accounts are still there";
}

// A database made by an older service (the first two steps) moves forward and keeps its data.
TEST_P(MemberStoreTest, AnOlderDatabaseMovesForwardKeepingItsAccounts) {
    // The fixture's database already has every step, so the older state needs a second one.
    membertest::ScratchDatabase older(GetParam());
    {
        auto db = member::connect(older.where());
        // The steps are run by hand here, not by migrate(), so the table that records them must be
        // made by hand too.
        db->execute("CREATE TABLE schema_migrations (number INTEGER PRIMARY KEY, applied_at BIGINT NOT NULL)");
        for (const member::Migration& m : member::migrations()) {
            // Stopping at the first higher number relies on migrations() being in ascending order.
            if (m.number > 2) break;
            for (const std::string& statement : m.statements) db->execute(statement);
            // Recording steps 1 and 2 is what makes migrate() go on with 3 and 4; without the rows
            // it would run the first two on tables that exist.
            db->execute("INSERT INTO schema_migrations (number, applied_at) VALUES ($1, 0)",
                        {std::to_string(m.number)});
        }
        db->execute("INSERT INTO accounts (id, password_hash, created_at) VALUES ('park', $1, 0)",
                    {member::hashPassword("pw-park").value()});
    }
    // The connection above is closed by the end of its block before this store opens the database.
    member::MemberStore store(older.where(), 2);
    std::string error;
    ASSERT_TRUE(store.migrate(error)) << error;
    EXPECT_EQ(store.appliedMigrations(), (std::vector<int>{1, 2, 3, 4}));
    std::optional<member::Session> session;
    ASSERT_EQ(store.signIn("park", "pw-park", session), member::Check::Match);
    EXPECT_EQ(store.sync(session->token, "park", studied("1_1", 10)).outcome, member::SyncResult::Outcome::Merged)
        << "the progress table came with the step that adds it";
}

// Follows the token from the sign-in to the database and back: the caller gets the token, the
// sessions table its hash, and account() leads from the token to the learner again.
TEST_P(MemberStoreTest, SignInHandsOutATokenOfWhichOnlyTheHashIsKept) {
    std::optional<member::Session> session;
    EXPECT_EQ(store_->signIn("kim", "wrong", session), member::Check::NoMatch);
    EXPECT_FALSE(session);
    EXPECT_EQ(store_->signIn("nobody", "pw-kim", session), member::Check::NoMatch);
    ASSERT_EQ(store_->signIn("kim", "pw-kim", session), member::Check::Match);
    ASSERT_TRUE(session);
    EXPECT_EQ(session->token.size(), 64u);
    // With the clock at 1,800,000,000 and sessions of 3600 seconds this is 1,800,003,600.
    EXPECT_EQ(session->expiresAt, now_.load() + kSessionSeconds);
    std::optional<member::Session> second;
    store_->signIn("kim", "pw-kim", second);
    EXPECT_NE(second->token, session->token) << "every sign-in has a session of its own";

    const auto rows = member::connect(database_->where())
                          ->query(
                              "SELECT token_hash, password_hash FROM sessions "
                              "JOIN accounts ON accounts.id = sessions.account_id");
    // Two rows for the two sign-ins that matched; the two refused ones left no session.
    ASSERT_EQ(rows.size(), 2u);
    for (const member::Row& row : rows) {
        EXPECT_NE(row[0], session->token);
        EXPECT_EQ(row[1]->rfind("$argon2id$", 0), 0u) << "a salted Argon2id hash";
    }
    // The query sets no order, so the first session's hash may be in either row.
    EXPECT_EQ(rows[0][0] == member::tokenHash(session->token) || rows[1][0] == member::tokenHash(session->token), true);
    std::string account;
    EXPECT_EQ(store_->account(session->token, account), member::TokenCheck::Valid);
    EXPECT_EQ(account, "kim");
}

TEST_P(MemberStoreTest, ExpiredForeignAndOtherLearnersTokensStoreNothing) {
    const std::string kim = signIn("kim", "pw-kim");
    // As long as a real token, so it is refused for being unknown and not for its length.
    const std::string foreign(64, 'a');
    struct Case {
        const char* what;
        std::string token;
        std::string learner;
        member::SyncResult::Outcome outcome;
    };
    const std::vector<Case> cases{
        {"a token the service never gave", foreign, "kim", member::SyncResult::Outcome::NoSession},
        {"kim's token for lee's progress", kim, "lee", member::SyncResult::Outcome::OtherLearner},
    };
    for (const Case& c : cases)
        EXPECT_EQ(store_->sync(c.token, c.learner, studied("1_1", 50)).outcome, c.outcome) << c.what;
    // This lands exactly on expiresAt, so a session is already over in that second, not one later.
    now_ += kSessionSeconds;
    // The first use after the end is told that the session expired and removes it, so the same
    // token is merely unknown to the next call. Swapping the two checks would change what each
    // should expect.
    EXPECT_EQ(store_->sync(kim, "kim", studied("1_1", 50)).outcome, member::SyncResult::Outcome::ExpiredSession);
    std::string account;
    EXPECT_EQ(store_->account(kim, account), member::TokenCheck::Unknown) << "an expired session is removed";
    // A learner with nothing stored has an empty state, not a missing one: an empty optional would
    // not compare equal.
    EXPECT_EQ(store_->progress("kim"), SyncState{});
    EXPECT_EQ(store_->progress("lee"), SyncState{});
}

TEST_P(MemberStoreTest, SyncsMergeOnTheServiceAndSyncsAtOnceLoseNothing) {
    const std::string token = signIn("kim", "pw-kim");
    // The two syncs stand for two devices that know nothing of each other; the second sends only
    // chapter 2_3, yet its answer must bring back 1_1 as well.
    const auto home = store_->sync(token, "kim", studied("1_1", 80));
    ASSERT_EQ(home.outcome, member::SyncResult::Outcome::Merged);
    const auto work = store_->sync(token, "kim", studied("2_3", 60));
    ASSERT_EQ(work.outcome, member::SyncResult::Outcome::Merged);
    EXPECT_TRUE(progress_sync::Covers(work.merged, studied("1_1", 80)));
    EXPECT_TRUE(progress_sync::Covers(work.merged, studied("2_3", 60)));
    EXPECT_EQ(store_->progress("kim"), work.merged);
    EXPECT_EQ(store_->sync(token, "kim", studied("1_1", 40)).merged.bestScores.at("1_1"), 80) << "the best stays";

    // Eight devices of one learner, each adding steps of its own at once.
    constexpr int kDevices = 8, kSteps = 6;
    std::vector<std::thread> devices;
    std::atomic<int> failed{0};
    // d is captured by value, since the loop changes it while the threads run; token and the
    // failure count are shared by reference, so all devices use one session.
    for (int d = 0; d < kDevices; ++d)
        devices.emplace_back([&, d] {
            for (int s = 0; s < kSteps; ++s) {
                SyncState step;
                // Every thread and step has a key of its own, such as "3_1/device2" for d = 2 and
                // s = 0. A sync that overwrote another's result instead of merging with it would
                // therefore leave a key missing.
                step.flags["3_" + std::to_string(s + 1) + "/device" + std::to_string(d)] = "done";
                if (store_->sync(token, "kim", step).outcome != member::SyncResult::Outcome::Merged) ++failed;
            }
        });
    for (auto& t : devices) t.join();
    EXPECT_EQ(failed.load(), 0);
    const auto stored = store_->progress("kim");
    ASSERT_TRUE(stored);
    std::size_t devicesFlags = 0;
    // Each comparison adds 0 or 1; the "/word" flags from the first part of the test are not
    // counted.
    for (const auto& [key, value] : stored->flags) devicesFlags += key.find("/device") != std::string::npos;
    // 8 devices with 6 steps each make 48 flags.
    EXPECT_EQ(devicesFlags, static_cast<std::size_t>(kDevices * kSteps)) << "no update lost";
}

TEST_P(MemberStoreTest, TheStoredReviewLogIsItsNewestWindow) {
    const std::string token = signIn("kim", "pw-kim");
    // Two devices' logs, each under the window, together over it: the newest stay, whoever came first.
    SyncState home, work;
    // home gets the even offsets 0 to 1998 and work the odd ones 1 to 1999, so together they are
    // 2000 entries, one for each second without a gap. Neither log is newer as a whole, so keeping
    // the newest must mix both.
    for (std::int64_t i = 0; i < 1000; ++i) {
        home.reviewLog.insert({"word:1:1:a", 1'700'000'000 + 2 * i, 3});
        work.reviewLog.insert({"word:1:1:a", 1'700'000'001 + 2 * i, 4});
    }
    ASSERT_EQ(store_->sync(token, "kim", home).outcome, member::SyncResult::Outcome::Merged);
    const auto merged = store_->sync(token, "kim", work);
    ASSERT_EQ(merged.outcome, member::SyncResult::Outcome::Merged);
    ASSERT_EQ(merged.merged.reviewLog.size(), progress_sync::kMaxSyncedReviews);
    std::int64_t oldest = INT64_MAX;
    for (const auto& entry : merged.merged.reviewLog) oldest = std::min(oldest, entry.time);
    // With no gaps in the times, keeping the newest N of 2000 leaves the offsets 2000 - N to 1999,
    // so the oldest one kept follows directly from the window size.
    EXPECT_EQ(oldest, 1'700'000'000 + 2000 - static_cast<std::int64_t>(progress_sync::kMaxSyncedReviews));
    EXPECT_EQ(store_->progress("kim"), merged.merged);
    // home's entries from before the window are offered again here and must fall out again, or
    // each repeated sync would shift the log.
    EXPECT_EQ(store_->sync(token, "kim", home).merged, merged.merged) << "an old log sent again changes nothing";
}

TEST_P(MemberStoreTest, AnAccountsFileIsImportedOnce) {
    // The process id and the database name keep test runs at the same time, and the two variants
    // of this test, from sharing a file.
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("vk_accounts_" + std::to_string(::getpid()) + "_" + backendName(GetParam()));
    member::AccountStore json(file);
    std::string error;
    ASSERT_TRUE(json.add("park", "pw-park", error)) << error;
    ASSERT_TRUE(json.add("kim", "an older password", error)) << error;
    // The file holds two accounts but one is counted: park is new, while kim exists since SetUp.
    EXPECT_EQ(store_->importAccountsFile(file, error), std::optional<std::size_t>(1)) << error;
    EXPECT_EQ(store_->check("park", "pw-park"), member::Check::Match);
    EXPECT_EQ(store_->check("kim", "pw-kim"), member::Check::Match) << "an account already there keeps its password";
    // choi joins the file after the first import, so the second one has something it could take;
    // it still reports 0, which is a success with nothing added and not an empty optional.
    ASSERT_TRUE(json.add("choi", "pw-choi", error)) << error;
    EXPECT_EQ(store_->importAccountsFile(file, error), std::optional<std::size_t>(0)) << "once only";
    EXPECT_EQ(store_->check("choi", "pw-choi"), member::Check::NoMatch);
    std::filesystem::remove(file);
    std::filesystem::remove(file.string() + ".lock");
}

TEST_P(MemberStoreTest, TheSyncCallRefusesBadInputClearlyAndStoresNothing) {
    const std::string kim = signIn("kim", "pw-kim");
    // A body that is accepted with the right token, as the end of the test shows, so in the cases
    // that use it the authorization alone is at fault.
    const std::string good =
        nlohmann::json{{"learner", "kim"}, {"progress", progress_sync::ToJson(studied("1_1", 70))}}.dump();
    struct Case {
        const char* what;
        std::string authorization;
        std::string body;
        int status;
        int resultCode;
    };
    // Refusals come in three kinds: 401 when no session belongs to the authorization, 403 when the
    // session is another learner's, and 400 when the session is good but the body is not. Lee's
    // token is a real one, made while this list is built.
    const std::vector<Case> cases{
        {"no token", "", good, 401, member::kNoSession},
        {"a token of another scheme", "Basic a2ltOnB3", good, 401, member::kNoSession},
        {"a foreign token", "Bearer " + std::string(64, 'f'), good, 401, member::kNoSession},
        {"another learner's token", "Bearer " + signIn("lee", "pw-lee"), good, 403, member::kOtherLearner},
        {"a body cut short", "Bearer " + kim, good.substr(0, good.size() / 2), 400, member::kBadBody},
        {"no learner", "Bearer " + kim, R"({"progress":{}})", 400, member::kBadBody},
        {"a score out of range", "Bearer " + kim, R"({"learner":"kim","progress":{"bestScores":{"1_1":900}}})", 400,
         member::kBadBody},
    };
    for (const Case& c : cases) {
        // Called directly, without a server, so that status and body come from the answer logic
        // alone.
        const member::Answer answer =
            member::answer(*store_, {"POST", std::string(member::kProgressPath), c.authorization, c.body}, {});
        EXPECT_EQ(answer.status, c.status) << c.what;
        // The last argument makes a parse error give a discarded value instead of an exception.
        const nlohmann::json body = nlohmann::json::parse(answer.body, nullptr, false);
        // A missing code reads as -1, so it cannot pass for an expected one.
        EXPECT_EQ(body.value("resultCode", -1), c.resultCode) << c.what;
        EXPECT_FALSE(body.value("error", std::string()).empty()) << c.what << ": says why";
    }
    EXPECT_EQ(store_->progress("kim"), SyncState{});
    EXPECT_EQ(store_->progress("lee"), SyncState{});

    // Over the real server: a body over the limit is refused before it is read.
    membertest::ServerThread server(*store_);
    ASSERT_TRUE(server.start());
    httplib::Client client("127.0.0.1", server.port());
    const httplib::Headers headers{{"Authorization", "Bearer " + kim}};
    // One byte over the limit, the smallest body that has to be refused.
    const std::string huge(member::ServerLimits{}.maxBodyBytes + 1, ' ');
    const auto refused = client.Post(member::kProgressPath.data(), headers, huge, "application/json");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 413);
    // The same client and token as the refused call, so a refusal for size must not spoil the
    // session or later requests.
    const auto merged = client.Post(member::kProgressPath.data(), headers, good, "application/json");
    ASSERT_TRUE(merged);
    EXPECT_EQ(merged->status, 200) << merged->body;
    std::string error;
    const auto state = progress_sync::FromJson(nlohmann::json::parse(merged->body)["progress"], error);
    ASSERT_TRUE(state) << error;
    // Nothing was stored for kim before, so the merged state equals exactly what was sent.
    EXPECT_EQ(*state, studied("1_1", 70));
    EXPECT_EQ(store_->progress("kim"), *state);
}

// The PostgreSQL variants are registered even when no server is given; they then show up as
// skipped rather than being absent.
INSTANTIATE_TEST_SUITE_P(Databases, MemberStoreTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return std::string(membertest::backendName(info.param)); });

}  // namespace
