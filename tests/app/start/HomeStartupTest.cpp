// The start screen's start-up in-process: what it makes current, which files it writes, where it
// goes, and its developer switches.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <optional>

#include "app/account/DropdownController.h"
#include "app/start/HomeController.h"
#include "app/state/UtilGUILang.h"
#include "tests/app/start/HomeScreenFixture.h"
#include "tests/support/AppStateReset.h"

namespace {

// Sets only the nickname and the language; the type and user id keep the defaults of Auth. The
// tests store it as Auth.offline, the identity itself, in contrast to the marker below.
Auth offlineLearner(std::string nickname, LANGCODE language = LANGCODE::KOR) {
    Auth auth;
    auth.nickname = std::move(nickname);
    auth.langCode = language;
    return auth;
}

// The small record stored under the plain name Auth. It holds no learner data but tells the start
// which identity to open: Auth.offline, or Auth. followed by the user id.
Auth marker(NetworkStatus type, std::optional<std::string> userId = std::nullopt) {
    Auth auth;
    auth.type = type;
    auth.userId = std::move(userId);
    return auth;
}

// The location is stored as a plain number, hence the cast. In these tests Category leads to scene
// 1 and StudyList to scene 2, which is how they see where the start went.
Progress progressAt(LOCATION location) {
    Progress progress;
    progress.Location = static_cast<std::int32_t>(location);
    return progress;
}

using HomeStartupTest = HomeScreenFixture;

// The search also returns inactive components, so finding the dialog is not enough: it may exist
// in the scene while hidden, by itself or by a parent.
bool languageDialogShown(const HomeScreenFixture& fixture) {
    auto* dialog = fixture.find<DropdownController>();
    return dialog != nullptr && dialog->node().activeInHierarchy();
}

TEST_F(HomeStartupTest, FirstStartStopsAtTheLanguageDialogWithANewOfflineIdentity) {
    startApp();
    EXPECT_EQ(scene(), 0);
    // The checks that follow dereference the pointer, so the test has to stop here when it is
    // null.
    ASSERT_NE(GlobalState::gAuth, nullptr);
    EXPECT_EQ(GlobalState::gAuth->type, NetworkStatus::offline);
    EXPECT_EQ(GlobalState::gAuth->langCode, LANGCODE::ENG);
    // Progress and settings stay unset while the language question is open; the start does not go
    // on to them until there is an answer.
    EXPECT_EQ(GlobalState::gProgress, nullptr);
    EXPECT_EQ(GlobalState::gAppMeta, nullptr);
    EXPECT_TRUE(languageDialogShown(*this));
    // The new identity lives only in memory at this point. Leaving the app at the dialog therefore
    // leaves no record, and the next start is a first start again.
    EXPECT_FALSE(anyRecord());
    // The content went into the global state first.
    EXPECT_FALSE(GlobalState::gLocationDictionary.empty());
    EXPECT_NE(GlobalState::gGUITextData, nullptr);
}

TEST_F(HomeStartupTest, LanguageOfANewIdentityIsTheScreensSetting) {
    // The fixture runs this hook after the scene's first frame and before three more. The
    // controller can be found by then, and changes to its fields still take effect on the start.
    startApp([](engine::Engine& e) {
        e.scenes().findComponent<HomeController>(engine::IncludeInactive::Yes)->langcode = LANGCODE::VNM;
    });
    ASSERT_NE(GlobalState::gAuth, nullptr);
    EXPECT_EQ(GlobalState::gAuth->langCode, LANGCODE::VNM);
}

TEST_F(HomeStartupTest, ReturningLearnerOpensTheStoredLocationAndOnlySettingsAreWritten) {
    UtilLocalStorage::SaveStorage(marker(NetworkStatus::offline), "Auth");
    UtilLocalStorage::SaveStorage(offlineLearner("Mina", LANGCODE::IDN), "Auth.offline");
    Progress progress = progressAt(LOCATION::StudyList);
    progress.Category = 4;
    progress.Chapter = 2;
    UtilLocalStorage::SaveStorage(progress, "Progress.offline");
    // Both times are taken after the records are saved and before the app starts, so a rewrite by
    // the start would show even if it stored the same content.
    const auto identityTime = std::filesystem::last_write_time(record("Auth.offline"));
    const auto progressTime = std::filesystem::last_write_time(record("Progress.offline"));

    startApp();
    ASSERT_TRUE(runUntil([&] { return scene() == 2; }));
    ASSERT_NE(GlobalState::gAuth, nullptr);
    EXPECT_EQ(GlobalState::gAuth->nickname, "Mina");
    EXPECT_EQ(GlobalState::gAuth->langCode, LANGCODE::IDN);
    ASSERT_NE(GlobalState::gProgress, nullptr);
    EXPECT_EQ(GlobalState::gProgress->Chapter, 2);
    ASSERT_NE(GlobalState::gAppMeta, nullptr);
    // No settings record was saved above, so the start has to supply the defaults and write them.
    // This is the one file it may create here.
    EXPECT_EQ(*GlobalState::gAppMeta, AppMeta{});
    EXPECT_TRUE(std::filesystem::exists(record("AppMeta")));
    EXPECT_EQ(std::filesystem::last_write_time(record("Auth.offline")), identityTime);
    EXPECT_EQ(std::filesystem::last_write_time(record("Progress.offline")), progressTime);
}

// Only an online marker that carries a user id whose file exists selects the account. In the other
// three cases the start falls back to the offline identity, even when an account file is lying
// there.
TEST_F(HomeStartupTest, MarkerChoosesTheIdentity) {
    struct Case {
        const char* name;
        Auth marker;
        bool accountFileExists;
        const char* expectedNickname;
        int expectedScene;
    };
    const std::string account = "lee/kim@example.com";  // the slash is kept inside the folder
    const std::vector<Case> cases = {
        {"online with its file", marker(NetworkStatus::online, account), true, "Account", 2},
        {"online without its file", marker(NetworkStatus::online, account), false, "Offline", 1},
        {"online without a user id", marker(NetworkStatus::online), true, "Offline", 1},
        {"offline with a user id", marker(NetworkStatus::offline, account), true, "Offline", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture resets only once per test, so each round clears the records and the global
        // state itself. Otherwise the account file of the first case would still be there in the
        // second.
        std::filesystem::remove_all(storage() / std::string(UtilLocalStorage::root));
        apptest::resetAppState();
        UtilLocalStorage::SaveStorage(c.marker, "Auth");
        UtilLocalStorage::SaveStorage(offlineLearner("Offline"), "Auth.offline");
        // The two identities have different locations, Category for offline and StudyList for the
        // account. The scene reached thus shows whose progress was loaded, and the nickname shows
        // whose identity.
        UtilLocalStorage::SaveStorage(progressAt(LOCATION::Category), "Progress.offline");
        if (c.accountFileExists) {
            Auth online = marker(NetworkStatus::online, account);
            online.nickname = "Account";
            // The marker built from the same account has no nickname, so reading Account
            // afterwards proves that this file was opened and not just the marker.
            UtilLocalStorage::SaveStorage(online, "Auth." + account);
            UtilLocalStorage::SaveStorage(progressAt(LOCATION::StudyList), "Progress." + account);
        }
        startApp();
        ASSERT_TRUE(runUntil([&] { return scene() == c.expectedScene; }));
        ASSERT_NE(GlobalState::gAuth, nullptr);
        EXPECT_EQ(GlobalState::gAuth->nickname, c.expectedNickname);
    }
}

TEST_F(HomeStartupTest, MissingProgressIsMadeAtTheCategoryScreenAndSaved) {
    UtilLocalStorage::SaveStorage(marker(NetworkStatus::offline), "Auth");
    UtilLocalStorage::SaveStorage(offlineLearner("Mina"), "Auth.offline");
    startApp();
    ASSERT_TRUE(runUntil([&] { return scene() == 1; }));
    // With a default Auth current, the name Progress leads to the offline learner's record.
    // Loading it from storage, instead of looking at gProgress, shows that the new progress was
    // saved and not only made.
    GlobalState::gAuth = std::make_shared<Auth>();
    auto stored = UtilLocalStorage::LoadStorage<Progress>("Progress");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->Location, static_cast<std::int32_t>(LOCATION::Category));
}

TEST_F(HomeStartupTest, BrokenContentStopsStartUpBeforeAnyRecordIsRead) {
    UtilLocalStorage::SaveStorage(marker(NetworkStatus::offline), "Auth");
    UtilLocalStorage::SaveStorage(offlineLearner("Mina"), "Auth.offline");
    startApp([](engine::Engine& e) {
        auto* home = e.scenes().findComponent<HomeController>(engine::IncludeInactive::Yes);
        std::vector<LocationsData> rows(2);
        rows[0].scenename = "Category";
        rows[1].scenename = "Category";  // named twice
        rows[1].sceneid = 1;
        // Replaces the table the screen holds in memory; the content files are untouched. The
        // duplicate has its own scene id, so only the repeated name is at fault.
        home->locationData.dataArray = makeRows(std::move(rows));
    });
    // Extra frames give a start that wrongly continued the time to change scene before the checks
    // look.
    engine().runFrames(10);
    EXPECT_EQ(scene(), 0);
    // A valid marker and identity are on disk, so a null here means that the start stopped before
    // reading them. The missing AppMeta below shows that it wrote no settings either.
    EXPECT_EQ(GlobalState::gAuth, nullptr);
    EXPECT_FALSE(std::filesystem::exists(record("AppMeta")));
    // The learner is told, in plain words and with the problem named.
    auto* home = find<HomeController>();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(home->contentError.panel);
    EXPECT_TRUE(home->contentError.panel->activeInHierarchy());
    // Only the name of the offending row is looked for, so the wording of the message can change
    // without breaking this test.
    EXPECT_NE(home->contentError.detail->text().find("Category"), std::string::npos)
        << home->contentError.detail->text();
}

// The start checks the tables it was given, not their files: five categories handed to the start
// screen stop it although the folder's table has six.
TEST_F(HomeStartupTest, TheContentCheckRunsOnTheTablesTheStartWasGiven) {
    UtilLocalStorage::SaveStorage(marker(NetworkStatus::offline), "Auth");
    UtilLocalStorage::SaveStorage(offlineLearner("Mina"), "Auth.offline");
    startApp([](engine::Engine& e) {
        auto* home = e.scenes().findComponent<HomeController>(engine::IncludeInactive::Yes);
        // Copies all rows but the last, which turns the six categories into five and leaves each
        // remaining row valid.
        std::vector<CategoriesData> rows(home->categoryData.dataArray->begin(),
                                         home->categoryData.dataArray->end() - 1);
        home->categoryData.dataArray = makeRows(std::move(rows));
    });
    engine().runFrames(10);
    EXPECT_EQ(scene(), 0);
    EXPECT_FALSE(std::filesystem::exists(record("AppMeta")));
    auto* home = find<HomeController>();
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->contentError.panel->activeInHierarchy());
    // The exact text matters here: the count of 5 can only come from the table handed over in the
    // hook, as the one in the folder has 6 rows.
    EXPECT_EQ(home->contentError.detail->text(), "Tables/Categories.json: must have 6 rows, has 5");
}

// A content set that loads but lacks a screen's row: a returning learner's location was rewritten
// to the category screen and a first start collected answers, wrote records and stayed silent.
TEST_F(HomeStartupTest, AContentSetWithoutAScreensRowStopsBeforeWritingAndSaysSoInTheLearnersLanguage) {
    struct Case {
        const char* name;
        bool returning;
    };
    // The first start has no records at all, while the returning learner has all three. Both must
    // stop at the same content problem, but they differ in what could be overwritten and in the
    // language of the message.
    for (const Case c : {Case{"first start", false}, Case{"returning learner", true}}) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(storage() / std::string(UtilLocalStorage::root));
        apptest::resetAppState();
        if (c.returning) {
            UtilLocalStorage::SaveStorage(marker(NetworkStatus::offline), "Auth");
            UtilLocalStorage::SaveStorage(offlineLearner("Mina", LANGCODE::RUS), "Auth.offline");
            UtilLocalStorage::SaveStorage(progressAt(LOCATION::StudyList), "Progress.offline");
        }
        // Empty for the first start, which has no progress file. The comparison further down then
        // applies only to the returning learner.
        const auto before = std::filesystem::exists(record("Progress.offline"))
                                ? std::optional(std::filesystem::last_write_time(record("Progress.offline")))
                                : std::nullopt;
        startApp([](engine::Engine& e) {
            auto* home = e.scenes().findComponent<HomeController>(engine::IncludeInactive::Yes);
            std::vector<LocationsData> rows;
            // The other rows are kept as they are, so the table still loads and is well formed.
            // Only the location the returning learner is stored at cannot be found.
            for (const auto& row : *home->locationData.dataArray)
                if (row.scenename != "StudyList") rows.push_back(row);
            home->locationData.dataArray = makeRows(std::move(rows));
        });
        engine().runFrames(10);
        EXPECT_EQ(scene(), 0);
        // A first start would normally ask for the language here. With unusable content it must
        // not collect an answer it cannot act on.
        EXPECT_FALSE(languageDialogShown(*this));
        EXPECT_FALSE(std::filesystem::exists(record("AppMeta")));
        if (before) { EXPECT_EQ(std::filesystem::last_write_time(record("Progress.offline")), *before); }
        auto* home = find<HomeController>();
        ASSERT_NE(home, nullptr);
        EXPECT_TRUE(home->contentError.panel->activeInHierarchy());
        EXPECT_EQ(home->contentError.detail->text(), "Tables/Locations.json: no row for the location StudyList");
        // The stored identity still decides the language of the message although the start goes no
        // further. Without one, the language a new identity gets by default is used.
        const LANGCODE shown = c.returning ? LANGCODE::RUS : LANGCODE::ENG;
        EXPECT_EQ(home->contentError.message->text(), FindGUIText(GlobalState::gGUITextData, "n_content_error", shown));
        // Two empty strings would satisfy the comparison above, so the text is also checked to be
        // there.
        EXPECT_FALSE(home->contentError.message->text().empty());
    }
}

// A damaged identity marker next to an intact offline identity: the first start that followed
// overwrote Auth.offline, losing nickname, language, picture and character.
TEST_F(HomeStartupTest, AnUnreadableMarkerIsMadeAgainFromTheIntactOfflineIdentity) {
    // Each field differs from what a new identity would get, so a loss of any of them shows in the
    // comparison with the loaded identity.
    Auth learner = offlineLearner("Mina", LANGCODE::VNM);
    learner.profileImage = "VK_business/ProfileImage/mina.png";
    learner.character = CHARACTER::elena;
    // The damage is kept as functions because each round empties the folder first; they run once
    // the intact records are back. The four cases cover unreadable bytes, a valid record of the
    // wrong type, a path that cannot be opened as a file, and no marker at all.
    const std::vector<std::pair<const char*, std::function<void()>>> damages = {
        {"damaged bytes", [&] { std::ofstream(record("Auth"), std::ios::binary) << "not a record"; }},
        {"a settings record stored as the marker", [] { UtilLocalStorage::SaveStorage(AppMeta{}, "Auth"); }},
        {"a folder in its place", [&] { std::filesystem::create_directories(record("Auth") / "x"); }},
        {"missing", [] {}},
    };
    for (const auto& [name, damage] : damages) {
        SCOPED_TRACE(name);
        std::filesystem::remove_all(storage() / std::string(UtilLocalStorage::root));
        apptest::resetAppState();
        UtilLocalStorage::SaveStorage(learner, "Auth.offline");
        UtilLocalStorage::SaveStorage(progressAt(LOCATION::StudyList), "Progress.offline");
        damage();
        // The bytes are read after the damage and before the start. Comparing content is stricter
        // than comparing the loaded values, which could match after a rewrite.
        std::ifstream identityFile(record("Auth.offline"), std::ios::binary);
        const std::string identityBytes(std::istreambuf_iterator<char>(identityFile), {});

        startApp();
        ASSERT_TRUE(runUntil([&] { return scene() == 2; }));
        // An existing offline identity means that this is not a first start, even when no marker
        // says so.
        EXPECT_FALSE(languageDialogShown(*this));
        ASSERT_NE(GlobalState::gAuth, nullptr);
        EXPECT_EQ(*GlobalState::gAuth, learner);
        std::ifstream after(record("Auth.offline"), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(after), {}), identityBytes);
        // The marker must be readable again and point to the offline identity, or the next start
        // would have to repair it once more.
        const auto remade = UtilLocalStorage::LoadStorage<Auth>("Auth");
        ASSERT_NE(remade, nullptr);
        EXPECT_EQ(remade->type, NetworkStatus::offline);
    }
}

TEST_F(HomeStartupTest, DamagedProgressAndSettingsAreSetAsideAndTheStartGoesOn) {
    UtilLocalStorage::SaveStorage(marker(NetworkStatus::offline), "Auth");
    UtilLocalStorage::SaveStorage(offlineLearner("Mina"), "Auth.offline");
    // Two kinds of damage: bytes that are no record for the progress, and a sound record of
    // another type for the settings.
    std::ofstream(record("Progress.offline"), std::ios::binary) << "garbage";
    UtilLocalStorage::SaveStorage(offlineLearner("Mina"), "AppMeta");
    startApp();
    ASSERT_TRUE(runUntil([&] { return scene() == 1; }));
    // Scene 1 is where a new learner begins, so the replaced progress also decides where the start
    // goes.
    EXPECT_EQ(*GlobalState::gProgress, Progress::NewLearner());
    EXPECT_EQ(*GlobalState::gAppMeta, AppMeta{});
    int aside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(storage() / std::string(UtilLocalStorage::root)))
        aside += entry.path().filename().string().find(".corrupt-") != std::string::npos ? 1 : 0;
    // One file for the progress and one for the settings. The damaged data is kept under a new
    // name, so the defaults that take its place do not destroy it.
    EXPECT_EQ(aside, 2);
}

// Temporaries of saves a crash interrupted piled up, one per crash.
TEST_F(HomeStartupTest, TheStartRemovesStaleTemporariesOfInterruptedSaves) {
    UtilLocalStorage::SaveStorage(marker(NetworkStatus::offline), "Auth");
    UtilLocalStorage::SaveStorage(offlineLearner("Mina"), "Auth.offline");
    const auto stale = record("Progress.offline.tmp-k3Jd9Q");
    std::ofstream(stale) << "half a record";
    // Writing the file has just stamped it with the present time. Setting it back an hour makes it
    // count as left over, not as a save that may still be running.
    std::filesystem::last_write_time(stale, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    startApp();
    ASSERT_TRUE(runUntil([&] { return scene() == 1; }));
    EXPECT_FALSE(std::filesystem::exists(stale));
}

TEST_F(HomeStartupTest, DebugModeStaysWithTheJumpButtonsAndMoveSceneJumps) {
    UtilLocalStorage::SaveStorage(marker(NetworkStatus::offline), "Auth");
    UtilLocalStorage::SaveStorage(offlineLearner("Mina"), "Auth.offline");
    UtilLocalStorage::SaveStorage(progressAt(LOCATION::Category), "Progress.offline");
    // Kept outside the hook for use after the start. It may be used only while scene 0 is loaded,
    // so the checks after the jump read the global state instead.
    HomeController* home = nullptr;
    startApp([&](engine::Engine& e) {
        home = e.scenes().findComponent<HomeController>(engine::IncludeInactive::Yes);
        home->debugMode = true;
    });
    engine().runFrames(10);
    // The stored location would lead to scene 1 within these frames; debug mode is what holds the
    // app here.
    EXPECT_EQ(scene(), 0);
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->moveMainBtn->activeInHierarchy());
    EXPECT_TRUE(home->moveSceneBtn->activeInHierarchy());

    // The jump goes to StudyList although the stored location is Category, so the progress in
    // memory has to follow the jump for the check below to pass.
    home->MoveScene(static_cast<int>(LOCATION::StudyList));
    ASSERT_TRUE(runUntil([&] { return scene() == 2; }));
    EXPECT_EQ(GlobalState::gProgress->Location, static_cast<std::int32_t>(LOCATION::StudyList));
}

TEST_F(HomeStartupTest, JumpButtonsAreHiddenOutsideDebugMode) {
    startApp();
    auto* home = find<HomeController>();
    ASSERT_NE(home, nullptr);
    // Looks at the button's own flag and not at the hierarchy, since a hidden parent would
    // otherwise make the check pass for a button that is switched on.
    EXPECT_FALSE(home->moveMainBtn->activeSelf());
    EXPECT_FALSE(home->moveSceneBtn->activeSelf());
}

TEST_F(HomeStartupTest, DebugMarkerReplacesTheStoredOne) {
    UtilLocalStorage::SaveStorage(marker(NetworkStatus::offline), "Auth");
    UtilLocalStorage::SaveStorage(offlineLearner("Mina"), "Auth.offline");
    UtilLocalStorage::SaveStorage(progressAt(LOCATION::Category), "Progress.offline");
    startApp([](engine::Engine& e) {
        auto* home = e.scenes().findComponent<HomeController>(engine::IncludeInactive::Yes);
        // The switch and the value are separate: the marker placed in debugLS is meant to be used
        // because this is set.
        home->applyDebugAuth = true;
        home->debugLS.Auth = std::make_shared<Auth>(marker(NetworkStatus::logout));
    });
    engine().runFrames(5);
    EXPECT_EQ(scene(), 0);
    // The records on disk alone would open scene 1. Staying here with the dialog open shows that
    // the logout marker was used in place of the stored one.
    EXPECT_TRUE(languageDialogShown(*this));
}

TEST_F(HomeStartupTest, DeveloperMirrorShowsTheLoadedRecords) {
    UtilLocalStorage::SaveStorage(marker(NetworkStatus::offline), "Auth");
    UtilLocalStorage::SaveStorage(offlineLearner("Mina"), "Auth.offline");
    Progress progress = progressAt(LOCATION::StudyList);
    progress.Category = 3;
    progress.Chapter = 7;
    // Progress numbers the overview entries from 1, while the mirror is an array counted from 0.
    // Entry 2 here is therefore expected in the second place of the mirror, with 1_1 in the places
    // not set.
    progress.Overview[2] = "4_3";
    progress.Stickers = Sticker();
    // The sticker is stored at the category and chapter set above, since the mirror shows a single
    // sticker content and not the whole collection.
    progress.Stickers->GetContent(3, 7).word = "Images/Common/stickerWord";
    UtilLocalStorage::SaveStorage(progress, "Progress.offline");

    HomeController* home = nullptr;
    startApp([&](engine::Engine& e) {
        home = e.scenes().findComponent<HomeController>(engine::IncludeInactive::Yes);
        // Also keeps the app on the start screen. Without it the stored StudyList would open scene
        // 2, and the mirror read below belongs to the start screen's controller.
        home->debugMode = true;
    });
    ASSERT_NE(home, nullptr);
    const auto& mirror = home->debugLS;
    ASSERT_NE(mirror.Auth, nullptr);
    EXPECT_EQ(mirror.Auth->nickname, "Mina");
    EXPECT_EQ(mirror.ProgressCategory, 3);
    EXPECT_EQ(mirror.ProgressChapter, 7);
    EXPECT_EQ(mirror.ProgressLocation, LOCATION::StudyList);
    EXPECT_EQ(mirror.ProgressStickerContent.word, "Images/Common/stickerWord");
    EXPECT_EQ(mirror.ProgressOverview, (std::array<std::string, 6>{"1_1", "4_3", "1_1", "1_1", "1_1", "1_1"}));
    // No settings file was there: the mirror says so, while the app goes on with defaults.
    EXPECT_EQ(mirror.appMeta, nullptr);
    ASSERT_NE(GlobalState::gAppMeta, nullptr);
}

TEST_F(HomeStartupTest, DebugProgressOverwritesTheLoadedOneWithoutSaving) {
    UtilLocalStorage::SaveStorage(marker(NetworkStatus::offline), "Auth");
    UtilLocalStorage::SaveStorage(offlineLearner("Mina"), "Auth.offline");
    UtilLocalStorage::SaveStorage(progressAt(LOCATION::Category), "Progress.offline");
    startApp([](engine::Engine& e) {
        auto* home = e.scenes().findComponent<HomeController>(engine::IncludeInactive::Yes);
        home->applyDebugProgress = true;
        home->debugLS.ProgressCategory = 2;
        home->debugLS.ProgressChapter = 5;
        home->debugLS.ProgressLocation = LOCATION::StudyList;
        // The second place of this array goes to overview entry 2. The empty strings mean no
        // change, so entry 1 is expected to keep 1_1 instead of becoming empty.
        home->debugLS.ProgressOverview = {"", "3_2", "", "", "", ""};
    });
    ASSERT_TRUE(runUntil([&] { return scene() == 2; }));
    const Progress& current = *GlobalState::gProgress;
    EXPECT_EQ(current.Category, 2);
    EXPECT_EQ(current.Chapter, 5);
    // The loaded progress had no stickers, so the overwrite has to create them before the entry
    // checked next can exist.
    ASSERT_TRUE(current.Stickers.has_value());
    EXPECT_EQ(current.Stickers->Contents.count(CATEGORY::ENTERTAINMENT), 1u);
    EXPECT_EQ(current.Overview.at(1), "1_1");
    EXPECT_EQ(current.Overview.at(2), "3_2");

    GlobalState::gAuth = std::make_shared<Auth>();
    auto stored = UtilLocalStorage::LoadStorage<Progress>("Progress");
    ASSERT_NE(stored, nullptr);
    // StudyList was used for the start, yet the record still says Category and still has no
    // stickers. The debug values live only in memory and do not replace the learner's stored
    // progress.
    EXPECT_EQ(stored->Location, static_cast<std::int32_t>(LOCATION::Category));
    EXPECT_FALSE(stored->Stickers.has_value());
}

}  // namespace
