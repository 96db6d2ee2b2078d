// Record files on a real folder: naming by identity, safe replacement, damaged files kept aside,
// the no-account sign-in. The start-up's reads are pinned where they run (tests/app/start).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "app/state/GlobalState.h"
#include "app/state/LocalStorageController.h"
#include "app/state/NrbfRecordCodec.h"
#include "app/state/RecordFile.h"
#include "app/state/RecordStore.h"
#include "app/state/StorageError.h"
#include "app/state/UtilLocalStorage.h"
#include "engine/core/Log.h"
#include "tests/app/state/RecordSamples.h"
#include "tests/support/AppStateReset.h"

namespace fs = std::filesystem;
using engine::LogLevel;

namespace {

// Runs the record storage on a real temporary directory and then looks at the names and bytes it
// left there. The static UtilLocalStorage calls take the learner's identity from
// GlobalState::gAuth, so a test sets that global before it uses a name that depends on it. A load
// turns a progress name into the current learner's file, while a save with an explicit name writes
// to that name as given. Files that cannot be read as the wanted record are renamed and count as
// missing, and the sign-in tests build on this to choose the first scene.
class UtilLocalStorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X characters in place, so it needs a writable string, and the
        // directory name is known only after the call.
        std::string pattern = (fs::temp_directory_path() / "records-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // No call hands this store to UtilLocalStorage, yet its paths start at dir_: building the
        // store is what points them there. It therefore has to exist before the first save or
        // load.
        store_ = std::make_unique<RecordStore>(dir_);
        apptest::resetAppState();
        // The sign-in takes the scene number it returns from these rows, for example 6 for
        // Scenario. Locations left out here have no scene, and the sign-in test with
        // TempHandleImage depends on that gap.
        for (const auto& [location, scene] : {std::pair{LOCATION::Home, 0}, std::pair{LOCATION::Category, 1},
                                              std::pair{LOCATION::StudyList, 2}, std::pair{LOCATION::Scenario, 6}}) {
            auto row = std::make_shared<LocationsData>();
            row->sceneid = scene;
            row->scenename = std::string(memberName(location));
            GlobalState::gLocationDictionary[location] = row;
        }
    }
    void TearDown() override {
        // The directory is deleted last, once the global records and the store are gone.
        apptest::resetAppState();
        store_.reset();
        fs::remove_all(dir_);
    }

    fs::path folder() const { return dir_ / "VK_business"; }
    fs::path file(const std::string& name) const { return folder() / name; }
    // The names in the record folder.
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        // directory_iterator throws on a missing folder. Before the first save there is none, and
        // the answer is an empty list.
        if (!fs::exists(folder())) return names;
        for (const auto& entry : fs::directory_iterator(folder())) names.push_back(entry.path().filename().string());
        // The iteration order is unspecified, and the tests compare whole lists.
        std::sort(names.begin(), names.end());
        return names;
    }
    // Puts raw bytes in place without the encoder, so a test can plant a damaged record. The
    // stream is a temporary and closes at the end of the statement, so a load right afterwards
    // sees all the bytes.
    void write(const std::string& name, const std::string& bytes) {
        fs::create_directories(folder());
        std::ofstream(file(name), std::ios::binary) << bytes;
    }
    // A default Auth stands for the learner without an account; names that follow the identity
    // then end in ".offline".
    void offlineIdentity() { GlobalState::gAuth = std::make_shared<Auth>(); }
    void onlineIdentity(const std::string& id) {
        auto auth = std::make_shared<Auth>();
        auth->type = NetworkStatus::online;
        auth->userId = id;
        GlobalState::gAuth = auth;
    }

    fs::path dir_;
    std::unique_ptr<RecordStore> store_;
};

TEST_F(UtilLocalStorageTest, StoragePathIsTheRecordFolderInThePrivateDirectory) {
    EXPECT_EQ(UtilLocalStorage::GetStoragePath("AppMeta"), dir_.string() + "/VK_business/AppMeta");
    // The slashes become %2F and the dots stay: without a separator ".." is just part of a longer
    // file name, so the path cannot climb out of the folder.
    EXPECT_EQ(UtilLocalStorage::GetStoragePath("Auth.a/../../x"), dir_.string() + "/VK_business/Auth.a%2F..%2F..%2Fx");
}

TEST_F(UtilLocalStorageTest, MissingFolderAndFileGiveNull) {
    engine::Log::Capture log;
    EXPECT_EQ(UtilLocalStorage::LoadStorage<AppMeta>("AppMeta"), nullptr);
    EXPECT_TRUE(log.contains(LogLevel::Information, "Folder doesn't exist"));
    EXPECT_TRUE(log.contains(LogLevel::Information, "Storage path: " + folder().string()));

    fs::create_directories(folder());
    offlineIdentity();
    // The second half checks what is absent from the log too, so it starts from an empty capture.
    log.clear();
    EXPECT_EQ(UtilLocalStorage::LoadStorage<Progress>("Progress"), nullptr);
    // The name as passed, not the resolved "Progress.offline".
    EXPECT_TRUE(log.contains(LogLevel::Information, "Save file not found in Progress"));
    EXPECT_FALSE(log.contains(LogLevel::Information, "Progress.offline"));
}

TEST_F(UtilLocalStorageTest, ProgressNamesResolveToTheCurrentIdentity) {
    Progress offline = Progress::NewLearner();
    offline.Chapter = 1;
    Progress online = Progress::NewLearner();
    online.Chapter = 2;
    // Explicit names are taken literally on saving, so the records of two learners can be laid
    // down before the test sets an identity.
    UtilLocalStorage::SaveStorage(offline, "Progress.offline");
    UtilLocalStorage::SaveStorage(online, "Progress.abc");

    struct Case {
        const char* name;
        bool online;
        int chapter;
    };
    // Any name that contains "progress", in whatever letter case, leads to the current learner's
    // file. With user "abc", "xprogressx" reads Progress.abc and gives chapter 2; offline,
    // "MyProgress" reads Progress.offline and gives chapter 1.
    for (const Case& c : {Case{"Progress", false, 1}, Case{"Progress", true, 2}, Case{"MyProgress", false, 1},
                          Case{"PROGRESS.whatever", true, 2}, Case{"xprogressx", true, 2}}) {
        if (c.online) {
            onlineIdentity("abc");
        } else {
            offlineIdentity();
        }
        const auto loaded = UtilLocalStorage::LoadStorage<Progress>(c.name);
        ASSERT_NE(loaded, nullptr) << c.name;
        EXPECT_EQ(loaded->Chapter, c.chapter) << c.name;
    }
    GlobalState::gAuth.reset();
    // Without an identity the name cannot be resolved. That is an error in the caller, so it
    // throws instead of returning null as a missing file does.
    EXPECT_THROW(UtilLocalStorage::LoadStorage<Progress>("Progress"), std::logic_error);
}

TEST_F(UtilLocalStorageTest, DefaultNamesFollowTheIdentity) {
    offlineIdentity();
    UtilLocalStorage::SaveStorage(Auth{});
    UtilLocalStorage::SaveStorage(Progress{});
    // Without a name even the settings get the identity suffix. The plain "AppMeta" file used by
    // other tests comes from passing that name.
    UtilLocalStorage::SaveStorage(AppMeta{});
    // The identity is read at the moment of saving, so the same calls now write a second pair of
    // files beside the offline pair.
    onlineIdentity("kim/../../evil");
    UtilLocalStorage::SaveStorage(Auth{});
    UtilLocalStorage::SaveStorage(Progress{});
    EXPECT_EQ(files(), (std::vector<std::string>{"AppMeta.offline", "Auth.kim%2F..%2F..%2Fevil", "Auth.offline",
                                                 "Progress.kim%2F..%2F..%2Fevil", "Progress.offline"}));
    GlobalState::gAuth.reset();
    EXPECT_THROW(UtilLocalStorage::SaveStorage(Auth{}), std::logic_error);
}

TEST_F(UtilLocalStorageTest, UserIdsBecomeOneFileInsideTheFolder) {
    // These ids would change the path if they were used raw. The percent sign is there because it
    // is the escape character: it must itself become %25, or the ids "a/b" and "a%2Fb" would share
    // one file.
    for (const std::string id : {"a/b", "..", "../..", "/", "공백 있는 이름", "100%", "a\\b"}) {
        onlineIdentity(id);
        Auth record = samples::koreanIdentity();
        record.userId = id;
        UtilLocalStorage::SaveStorage(record);
        const auto loaded = UtilLocalStorage::LoadStorage<Auth>("Auth." + id);
        ASSERT_NE(loaded, nullptr) << id;
        EXPECT_EQ(*loaded, record) << id;
    }
    // Walks the whole temporary directory: a directory may sit only directly under dir_, and a
    // file only directly in the record folder. An id that produced a subfolder would fail here.
    for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
        EXPECT_EQ(entry.path().parent_path(), entry.is_directory() ? dir_ : folder()) << entry.path();
    }
    // Seven ids give seven names, in byte order. The id ".." becomes "Auth...", which the prefix
    // turns into an ordinary file name.
    EXPECT_EQ(files(), (std::vector<std::string>{"Auth.%2F", "Auth...", "Auth...%2F..", "Auth.100%25", "Auth.a%2Fb",
                                                 "Auth.a%5Cb", "Auth.공백 있는 이름"}));
}

TEST_F(UtilLocalStorageTest, SavingOverAnExistingFileLeavesExactlyTheNewContent) {
    UtilLocalStorage::SaveStorage(samples::changedSettings(), "AppMeta");
    engine::Log::Capture log;
    UtilLocalStorage::SaveStorage(AppMeta{}, "AppMeta");
    EXPECT_TRUE(log.contains(LogLevel::Information, "file already exists, delete"));
    // Compares raw bytes instead of a loaded record, so bytes left over from the earlier content
    // would show up even if the decoder ignored them.
    EXPECT_EQ(RecordFile::read(file("AppMeta"), RecordStore::maxRecordBytes), nrbfEncode(AppMeta{}));
    EXPECT_EQ(files(), std::vector<std::string>{"AppMeta"});  // no temporary left behind
}

TEST_F(UtilLocalStorageTest, ACrashBeforeTheRenameKeepsTheOldRecord) {
    UtilLocalStorage::SaveStorage(samples::changedSettings(), "AppMeta");
    // The save's own file step, stopped where a crash after writing the temporary would stop it.
    RecordFile::replace(UtilLocalStorage::GetStoragePath("AppMeta"), nrbfEncode(AppMeta{}),
                        RecordFile::Stop::AfterTemporaryFile);
    // The new content exists only under the temporary name at this point, so the load finds the
    // old record whole.
    const auto loaded = UtilLocalStorage::LoadStorage<AppMeta>("AppMeta");
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(*loaded, samples::changedSettings());
    // The next save still goes through, whatever the crash left.
    UtilLocalStorage::SaveStorage(AppMeta{}, "AppMeta");
    EXPECT_EQ(*UtilLocalStorage::LoadStorage<AppMeta>("AppMeta"), AppMeta{});
}

// The error says why; the caller that handles it logs it, so the log has it once.
TEST_F(UtilLocalStorageTest, AFailedSaveRaisesWithTheReasonAndLogsNothingItself) {
    UtilLocalStorage::SaveStorage(samples::changedSettings(), "AppMeta");
    const std::string tooLong(300, 'x');  // no file system takes a name this long
    engine::Log::Capture log;
    // The message is checked as well as the type, because the caller has only this text to log.
    try {
        UtilLocalStorage::SaveStorage(AppMeta{}, tooLong);
        ADD_FAILURE() << "the save went through";
    } catch (const StorageError& e) {
        EXPECT_NE(std::string(e.what()).find("cannot create a temporary file"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(log.contains(LogLevel::Error, ""));
    // The failed save must leave neither a temporary file nor a change to the record that was
    // there.
    EXPECT_EQ(files(), std::vector<std::string>{"AppMeta"});
    EXPECT_EQ(*UtilLocalStorage::LoadStorage<AppMeta>("AppMeta"), samples::changedSettings());
}

TEST_F(UtilLocalStorageTest, UndecodableFilesAreKeptAsideAndReadAsMissing) {
    const std::string good = nrbfEncode(samples::fullProgress());
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"truncated", good.substr(0, good.size() / 2)},
        {"corrupted",
         [&] {
             std::string bytes = good;  // the root's record type becomes one without member types
             // In this format the class name follows a record type byte, a four-byte object id and
             // a one-byte name length. Six bytes before the name is therefore the type byte.
             bytes[bytes.find("VKBusiness.Progress") - 6] = '\x03';
             return bytes;
         }()},
        {"foreign", "<?xml version=\"1.0\"?><progress/>"},
    };
    offlineIdentity();
    for (const Case& c : cases) {
        // Starts each case with an empty folder, so the one name found later must come from this
        // case's file.
        fs::remove_all(folder());
        write("Progress.offline", c.bytes);
        engine::Log::Capture log;
        EXPECT_EQ(UtilLocalStorage::LoadStorage<Progress>("Progress"), nullptr) << c.name;
        EXPECT_TRUE(log.contains(LogLevel::Error, "cannot be decoded")) << c.name;
        const auto names = files();
        ASSERT_EQ(names.size(), 1u) << c.name;
        // rfind with position 0 tests for a prefix. The rest of the name varies from run to run,
        // so it is not compared.
        EXPECT_EQ(names[0].rfind("Progress.offline.corrupt-", 0), 0u) << names[0];
        // The damaged content is kept byte for byte under the new name, so nothing of the
        // learner's record is lost by setting it aside.
        EXPECT_EQ(RecordFile::read(file(names[0]), RecordStore::maxRecordBytes), c.bytes) << c.name;
    }
    // A second damaged file in the same second gets its own name.
    write("Progress.offline", "bad");
    EXPECT_EQ(UtilLocalStorage::LoadStorage<Progress>("Progress"), nullptr);
    // The file set aside by the last case is still in the folder. Two names mean that the second
    // did not replace the first.
    EXPECT_EQ(files().size(), 2u);
}

// A well-formed record of another kind, or a folder where the file should be, is as useless as
// a damaged file: raising it would block every launch.
TEST_F(UtilLocalStorageTest, ARecordOfAnotherKindOrAFolderIsSetAsideAndReadAsMissing) {
    // Encodes settings under the name of an identity: the bytes are well formed, and only the kind
    // of record is wrong.
    UtilLocalStorage::SaveStorage(AppMeta{}, "Auth");
    engine::Log::Capture log;
    EXPECT_EQ(UtilLocalStorage::LoadStorage<Auth>("Auth"), nullptr);
    EXPECT_TRUE(log.contains(LogLevel::Error, "cannot be decoded"));
    ASSERT_EQ(files().size(), 1u);
    EXPECT_EQ(files()[0].rfind("Auth.corrupt-", 0), 0u) << files()[0];

    fs::remove_all(folder());
    // The inner folder makes "AppMeta" a folder with content, which a plain remove would refuse.
    // Setting it aside has to move it as a whole.
    fs::create_directories(file("AppMeta") / "inside");
    EXPECT_EQ(UtilLocalStorage::LoadStorage<AppMeta>("AppMeta"), nullptr);
    EXPECT_TRUE(log.contains(LogLevel::Error, "is a folder"));
    ASSERT_EQ(files().size(), 1u);
    EXPECT_EQ(files()[0].rfind("AppMeta.corrupt-", 0), 0u) << files()[0];
    // The next save goes where the folder was.
    UtilLocalStorage::SaveStorage(AppMeta{}, "AppMeta");
    EXPECT_EQ(*UtilLocalStorage::LoadStorage<AppMeta>("AppMeta"), AppMeta{});
}

TEST_F(UtilLocalStorageTest, FirstStartProfileConfirmed) {
    GlobalState::gAuth = std::make_shared<Auth>();  // made by start-up's first-start branch
    GlobalState::gAuth->langCode = LANGCODE::RUS;   // chosen in the language dialog
    // No progress is stored yet, so the sign-in creates a new learner's record and returns the
    // category screen's scene. The language chosen earlier has to survive in gAuth up to this
    // call.
    const int scene = UtilLocalStorage::InitAuthProgressAndGetScene(NetworkStatus::offline, std::nullopt, "민수");
    EXPECT_EQ(scene, 1);
    // The sign-in writes two identity files: "Auth.offline" holds nickname and language, while
    // "Auth" carries just the sign-in type.
    EXPECT_EQ(files(), (std::vector<std::string>{"Auth", "Auth.offline", "Progress.offline"}));

    Auth identity;
    identity.nickname = "민수";
    identity.langCode = LANGCODE::RUS;
    EXPECT_EQ(*UtilLocalStorage::LoadStorage<Auth>("Auth.offline"), identity);
    EXPECT_EQ(*UtilLocalStorage::LoadStorage<Auth>("Auth"), Auth{});  // type offline only
    const auto progress = UtilLocalStorage::LoadStorage<Progress>("Progress");
    EXPECT_EQ(*progress, Progress::NewLearner());
    EXPECT_EQ(progress->Overview, Progress::DefaultOverview());
    EXPECT_EQ(*GlobalState::gProgress, *progress);
}

TEST_F(UtilLocalStorageTest, OfflineSignInIgnoresTheTypedId) {
    engine::Log::Capture log;
    UtilLocalStorage::InitAuthProgressAndGetScene(NetworkStatus::offline, "typed-id", std::nullopt);
    // Offline the id is fixed, whatever was typed. A typed id in the record would no longer match
    // the ".offline" file names.
    EXPECT_EQ(GlobalState::gAuth->userId, "offline");
    EXPECT_EQ(GlobalState::gAuth->langCode, LANGCODE::KOR);
    EXPECT_TRUE(log.contains(LogLevel::Information, "isProgress is null"));
    EXPECT_EQ(UtilLocalStorage::LoadStorage<Auth>("Auth.offline")->userId, "offline");
}

TEST_F(UtilLocalStorageTest, SignInWithExistingProgressReturnsItsScene) {
    Progress stored = samples::fullProgress();  // at the scenario, scene 6
    UtilLocalStorage::SaveStorage(stored, "Progress.offline");
    EXPECT_EQ(UtilLocalStorage::InitAuthProgressAndGetScene(NetworkStatus::offline, std::nullopt, std::nullopt), 6);
    // The stored record becomes the global one unchanged; a sign-in must not reset a returning
    // learner.
    EXPECT_EQ(*GlobalState::gProgress, stored);

    // A location out of range is dropped on reading (logged): the learner goes on from the
    // category screen.
    stored.Location = 99;
    UtilLocalStorage::SaveStorage(stored, "Progress.offline");
    engine::Log::Capture log;
    EXPECT_EQ(UtilLocalStorage::InitAuthProgressAndGetScene(NetworkStatus::offline, std::nullopt, std::nullopt), 1);
    EXPECT_TRUE(log.contains(LogLevel::Error, "Location 99 is outside 0..13"));

    // A location in range without a screen: the category screen as well, logged.
    stored.Location = static_cast<std::int32_t>(LOCATION::TempHandleImage);
    // 13 is the upper end of the accepted range, so it survives reading, unlike 99. The fallback
    // happens later, when no row with a scene is found for it.
    UtilLocalStorage::SaveStorage(stored, "Progress.offline");
    EXPECT_EQ(UtilLocalStorage::InitAuthProgressAndGetScene(NetworkStatus::offline, std::nullopt, std::nullopt), 1);
    EXPECT_TRUE(log.contains(LogLevel::Error, "No scene for location 13"));
}

TEST_F(UtilLocalStorageTest, NewSettingsHaveTheirDefaults) {
    const AppMeta m;
    EXPECT_TRUE(m.isBgmPlay);
    EXPECT_FALSE(m.isAlarmOn);
    EXPECT_EQ(m.timeHour, 9);
    EXPECT_EQ(m.timeAMPM, 0);
    EXPECT_EQ(m.timeMinute, 0);
    // The category screen shows its tutorial while this flag is set, so a new learner's settings
    // have to start with it on.
    EXPECT_TRUE(m.isNovice);
}

TEST_F(UtilLocalStorageTest, LocalStorageControllerSavesUnderTheTypeName) {
    LocalStorageController controller;
    // The type chooses the file name and not the content: what gets written here is a progress,
    // though the file is called AppMeta.
    controller.type = UtilLocalStorage::Type::AppMeta;
    controller.category = 3;
    controller.chapter = 4;
    controller.location = LOCATION::Word;
    controller.Save();
    // The name has no identity suffix, unlike a save through UtilLocalStorage without a name.
    EXPECT_EQ(files(), std::vector<std::string>{"AppMeta"});
    engine::Log::Capture log;
    controller.Load();  // a progress saved under "AppMeta" loads back
    EXPECT_TRUE(log.contains(LogLevel::Information, "[Check] Location: 3, Chapter: 4"));
}

}  // namespace
