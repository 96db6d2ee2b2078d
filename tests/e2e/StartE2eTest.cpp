// End-to-end: the start screen of the built vkbusiness program, run by the scripts start_*.txt in
// a fresh storage folder each time. The records a run leaves are read back with the app's own
// record reader; records a case starts from are written with it beforehand.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/state/AppMeta.h"
#include "app/state/Auth.h"
#include "app/state/GlobalState.h"
#include "app/state/Progress.h"
#include "app/state/UtilLocalStorage.h"
#include "tests/e2e/support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

// Serves for both kinds of Auth record: the marker "Auth", which says who is current, and an
// identity such as "Auth.offline". The language is set in either case, to Korean unless given.
Auth identity(NetworkStatus type, std::optional<std::string> userId, std::optional<std::string> nickname,
              LANGCODE language = LANGCODE::KOR) {
    Auth auth;
    auth.type = type;
    auth.userId = std::move(userId);
    auth.nickname = std::move(nickname);
    auth.langCode = language;
    return auth;
}

// Only the location is set; the other fields keep the values of a default-constructed Progress,
// not those of NewLearner.
Progress progressAt(LOCATION location) {
    Progress progress;
    progress.Location = static_cast<std::int32_t>(location);
    return progress;
}

// A case saves the records it starts from in the test process, runs a script in the built program
// on the same storage, and then checks the records or the log. A case that saves nothing begins as
// a first start.
class StartE2e : public e2e::ProgramCase {
protected:
    StartE2e() : ProgramCase("vk_start_e2e") {}

    fs::path records() const { return program_.records(); }
    fs::path record(const std::string& name) const { return program_.record(name); }
    std::string log() const { return program_.log(); }

    // The exit code is not checked here; callers pass the result to EXPECT_RUN_PASSES.
    e2e::RunResult runScript(const std::string& script) { return program_.runScript(e2e::scriptsFolder() / script); }

    // The records are read as the app reads them; a progress load goes by the current identity.
    std::unique_ptr<Auth> loadAuth(const std::string& name) { return UtilLocalStorage::LoadStorage<Auth>(name); }
    // "Progress" is resolved through gAuth: with an offline owner it reads the record that the
    // cases save as "Progress.offline". The owner is therefore set just for the load, and gAuth is
    // null afterwards whatever it held before.
    std::unique_ptr<Progress> loadProgressOf(const Auth& owner) {
        GlobalState::gAuth = std::make_shared<Auth>(owner);
        auto progress = UtilLocalStorage::LoadStorage<Progress>("Progress");
        GlobalState::gAuth = nullptr;
        return progress;
    }
};

// A failed run does not end the case, so the record checks after it still show what the run left.
// The argument is repeated in the message, so give it a variable and not a call.
#define EXPECT_RUN_PASSES(result) EXPECT_EQ((result).exitCode, 0) << (result).out << (result).err

TEST_F(StartE2e, FirstStartWritesTheOfflineLearnerOnlyOnceTheProfileIsConfirmed) {
    e2e::RunResult waiting = runScript("start_stays_at_language.txt");
    EXPECT_RUN_PASSES(waiting);
    // Until the profile is confirmed nothing is stored.
    EXPECT_FALSE(fs::exists(records()) && !fs::is_empty(records()));

    // Runs on the same storage, which the first run left without records, so this is still a first
    // start.
    e2e::RunResult r = runScript("start_first_start.txt");
    EXPECT_RUN_PASSES(r);

    auto offline = loadAuth("Auth.offline");
    ASSERT_NE(offline, nullptr);
    EXPECT_EQ(offline->type, NetworkStatus::offline);
    // Text outside ASCII also shows that the name passes through the script, the dialog and the
    // record unchanged.
    EXPECT_EQ(offline->nickname, "홍길동");
    EXPECT_EQ(offline->userId, std::nullopt);
    EXPECT_EQ(offline->langCode, LANGCODE::RUS);

    auto marker = loadAuth("Auth");
    ASSERT_NE(marker, nullptr);
    // Built by hand and not with identity(), which would set a language. Comparing whole records
    // means that the marker may carry nothing but its type: the nickname and language chosen in
    // the dialog belong in "Auth.offline" alone.
    Auth expectedMarker;
    expectedMarker.type = NetworkStatus::offline;
    EXPECT_EQ(*marker, expectedMarker);

    auto progress = loadProgressOf(*offline);
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->Location, static_cast<std::int32_t>(LOCATION::Category));
    EXPECT_EQ(progress->Overview, Progress::DefaultOverview());
}

TEST_F(StartE2e, LogoutMarkerBehavesAsAFirstStartAndWritesNothing) {
    // The identity and the progress saved next are complete, so only this marker keeps the program
    // from opening the offline learner's study list.
    UtilLocalStorage::SaveStorage(identity(NetworkStatus::logout, std::nullopt, std::nullopt), "Auth");
    UtilLocalStorage::SaveStorage(identity(NetworkStatus::offline, std::nullopt, "Earlier"), "Auth.offline");
    UtilLocalStorage::SaveStorage(progressAt(LOCATION::StudyList), "Progress.offline");
    AppMeta quiet;
    quiet.isBgmPlay = false;
    UtilLocalStorage::SaveStorage(quiet, "AppMeta");
    // Read after the saves and before the run, so a rewrite that changes even one byte shows in
    // the comparison.
    const std::string settingsBefore = e2e::readFile(record("AppMeta"));
    const std::string identityBefore = e2e::readFile(record("Auth.offline"));

    e2e::RunResult r = runScript("start_stays_at_language.txt");
    EXPECT_RUN_PASSES(r);
    // Start-up stopped at the dialog: not even the settings were written back.
    EXPECT_EQ(e2e::readFile(record("AppMeta")), settingsBefore);
    EXPECT_EQ(e2e::readFile(record("Auth.offline")), identityBefore);
}

TEST_F(StartE2e, OnlineMarkerWithoutItsIdentityFileOpensTheOfflineLearner) {
    const std::string account = "kim@example.com";
    UtilLocalStorage::SaveStorage(identity(NetworkStatus::online, account, std::nullopt), "Auth");
    UtilLocalStorage::SaveStorage(identity(NetworkStatus::offline, std::nullopt, "Offline one"), "Auth.offline");
    UtilLocalStorage::SaveStorage(progressAt(LOCATION::Category), "Progress.offline");
    // Were the account's progress used, the learner would land on the study list instead.
    UtilLocalStorage::SaveStorage(progressAt(LOCATION::StudyList), "Progress." + account);

    e2e::RunResult r = runScript("start_opens_category.txt");
    EXPECT_RUN_PASSES(r);
    // Falling back to the offline learner must not create the identity that was missing.
    EXPECT_FALSE(fs::exists(record("Auth." + account)));
    // This case saved no settings, so the record shows that start-up went on past the point where
    // the logout case stops.
    EXPECT_TRUE(fs::exists(record("AppMeta")));
}

TEST_F(StartE2e, MarkerWithoutTheOfflineIdentityStartsOverInsteadOfStopping) {
    struct Case {
        const char* name;
        bool damagedIdentity;  // a file that cannot be decoded reads as missing
    };
    for (const Case& c : {Case{"missing", false}, Case{"damaged", true}}) {
        SCOPED_TRACE(c.name);
        // The first pass leaves a complete learner behind, which would hide the damaged identity
        // of the second.
        fs::remove_all(records());
        UtilLocalStorage::SaveStorage(identity(NetworkStatus::offline, std::nullopt, std::nullopt), "Auth");
        // An ofstream creates no folders, so this comes after the marker is saved, which brings
        // back the records folder removed above.
        if (c.damagedIdentity) std::ofstream(record("Auth.offline"), std::ios::binary) << "not a record";

        e2e::RunResult r = runScript("start_lost_identity.txt");
        EXPECT_RUN_PASSES(r);
        // The check is tied to the wording of the program's log message; change both together.
        EXPECT_NE(log().find("starting as on a first start"), std::string::npos) << log();
        auto offline = loadAuth("Auth.offline");
        ASSERT_NE(offline, nullptr);
        // Nothing in this test writes this name or the English language, so both must come from
        // the profile confirmed during the run.
        EXPECT_EQ(offline->nickname, "Mina");
        EXPECT_EQ(offline->langCode, LANGCODE::ENG);
        auto progress = loadProgressOf(*offline);
        ASSERT_NE(progress, nullptr);
        EXPECT_EQ(progress->Location, static_cast<std::int32_t>(LOCATION::Category));
    }
}

TEST_F(StartE2e, StoredLocationWithoutAScreenOpensTheCategoryScreenAndIsSaved) {
    const Auth offline = identity(NetworkStatus::offline, std::nullopt, "Mina");
    UtilLocalStorage::SaveStorage(identity(NetworkStatus::offline, std::nullopt, std::nullopt), "Auth");
    UtilLocalStorage::SaveStorage(offline, "Auth.offline");
    // A location that the program has no screen for. The category and chapter are filled in, so
    // the record is otherwise that of a learner in mid-course.
    Progress stray = progressAt(LOCATION::TempHandleImage);
    stray.Category = 2;
    stray.Chapter = 3;
    UtilLocalStorage::SaveStorage(stray, "Progress.offline");

    e2e::RunResult r = runScript("start_opens_category.txt");
    EXPECT_RUN_PASSES(r);
    EXPECT_NE(log().find("has no scene; opening the category screen"), std::string::npos) << log();
    auto progress = loadProgressOf(offline);
    ASSERT_NE(progress, nullptr);
    // The record held TempHandleImage before the run, so this value proves that the correction was
    // stored and not just shown.
    EXPECT_EQ(progress->Location, static_cast<std::int32_t>(LOCATION::Category));
}

TEST_F(StartE2e, MissingProgressIsMadeAtTheCategoryScreen) {
    const Auth offline = identity(NetworkStatus::offline, std::nullopt, "Mina");
    UtilLocalStorage::SaveStorage(identity(NetworkStatus::offline, std::nullopt, std::nullopt), "Auth");
    // Marker and identity are both present and only "Progress.offline" is absent, so the program
    // has a learner to open but no place to open it at.
    UtilLocalStorage::SaveStorage(offline, "Auth.offline");

    e2e::RunResult r = runScript("start_opens_category.txt");
    EXPECT_RUN_PASSES(r);
    auto progress = loadProgressOf(offline);
    ASSERT_NE(progress, nullptr);
    EXPECT_EQ(progress->Location, static_cast<std::int32_t>(LOCATION::Category));
    EXPECT_EQ(progress->Overview, Progress::DefaultOverview());
    // The settings were not saved beforehand either, so the run must have written them.
    auto settings = UtilLocalStorage::LoadStorage<AppMeta>("AppMeta");
    ASSERT_NE(settings, nullptr);
}

}  // namespace
