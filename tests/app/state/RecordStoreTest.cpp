// The record store on a real temporary folder, with its file operations watched or made to fail
// through the seam: what it reads, what it refuses to read, what it removes and in which order a
// save touches the disk.
#include "app/state/RecordStore.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/state/GlobalState.h"
#include "app/state/NrbfRecordCodec.h"
#include "app/state/StorageError.h"
#include "app/state/UtilLocalStorage.h"
#include "engine/core/Log.h"
#include "tests/app/state/RecordSamples.h"
#include "tests/support/AppStateReset.h"

namespace fs = std::filesystem;
using engine::LogLevel;

namespace {

// The POSIX calls, each noted by name; one of them can be made to fail with `failure`.
class WatchedOperations : public RecordFile::Operations {
public:
    std::vector<std::string> calls;
    std::size_t bytesRead = 0;
    std::string failing;  // the call that fails, "" for none
    int passes = 0;       // calls of `failing` that still go through first
    int failure = ENOSPC;

    int open(const char* path, int flags) override { return note("open") ? -1 : Operations::open(path, flags); }
    int createTemporary(std::string& pattern) override {
        return note("createTemporary") ? -1 : Operations::createTemporary(pattern);
    }
    ssize_t read(int fd, void* buffer, std::size_t size) override {
        if (note("read")) return -1;
        const ssize_t count = Operations::read(fd, buffer, size);
        if (count > 0) bytesRead += static_cast<std::size_t>(count);
        return count;
    }
    ssize_t write(int fd, const void* data, std::size_t size) override {
        return note("write") ? -1 : Operations::write(fd, data, size);
    }
    int flush(int fd) override { return note("flush") ? -1 : Operations::flush(fd); }
    int close(int fd) override { return note("close") ? -1 : Operations::close(fd); }
    int rename(const char* from, const char* to) override { return note("rename") ? -1 : Operations::rename(from, to); }
    int unlink(const char* path) override {
        calls.push_back("unlink");
        return Operations::unlink(path);
    }
    void flushFolder(const fs::path& folder) override {
        calls.push_back("flushFolder");
        Operations::flushFolder(folder);
    }

private:
    // True when the call is to fail (errno set).
    bool note(const char* name) {
        calls.push_back(name);
        if (failing != name) return false;
        if (passes > 0) {
            --passes;
            return false;
        }
        errno = failure;
        return true;
    }
};

int errorLines(const engine::Log::Capture& log) {
    return static_cast<int>(std::count_if(log.lines().begin(), log.lines().end(),
                                          [](const engine::LogLine& line) { return line.level == LogLevel::Error; }));
}

class RecordStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "record-store-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        store_ = std::make_unique<RecordStore>(dir_, ops_);
        apptest::resetAppState();
        GlobalState::gAuth = std::make_shared<Auth>();
    }
    void TearDown() override {
        apptest::resetAppState();
        store_.reset();
        fs::remove_all(dir_);
    }

    fs::path file(const std::string& name) const { return store_->folder() / name; }
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        if (!fs::exists(store_->folder())) return names;
        for (const auto& entry : fs::directory_iterator(store_->folder()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    void write(const std::string& name, const std::string& bytes) {
        fs::create_directories(store_->folder());
        std::ofstream(file(name), std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) const {
        return RecordFile::read(file(name), RecordStore::maxRecordBytes);
    }

    fs::path dir_;
    WatchedOperations ops_;
    std::unique_ptr<RecordStore> store_;
};

// The size is checked before a byte is read: a 300 MB file cost a second and half a gigabyte.
TEST_F(RecordStoreTest, AFileFarPastTheRecordCapIsSetAsideUnread) {
    fs::create_directories(store_->folder());
    {
        const int fd = ::open(file("Progress.offline").c_str(), O_WRONLY | O_CREAT, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, 300LL << 20), 0);  // sparse: no disk space taken
        ::close(fd);
    }
    engine::Log::Capture log;
    EXPECT_EQ(UtilLocalStorage::LoadStorage<Progress>("Progress"), nullptr);
    EXPECT_EQ(ops_.bytesRead, 0u);
    EXPECT_TRUE(log.contains(LogLevel::Error, "more than a record's"));
    ASSERT_EQ(files().size(), 1u);
    EXPECT_EQ(files()[0].rfind("Progress.offline.corrupt-", 0), 0u) << files()[0];

    // A file at the cap is still read (and then judged by its content).
    write("AppMeta", nrbfEncode(AppMeta{}));
    EXPECT_NE(UtilLocalStorage::LoadStorage<AppMeta>("AppMeta"), nullptr);
}

TEST_F(RecordStoreTest, ASaveWritesFlushesClosesRenamesAndFlushesTheFolderInThatOrder) {
    UtilLocalStorage::SaveStorage(samples::changedSettings(), "AppMeta");
    EXPECT_EQ(ops_.calls,
              (std::vector<std::string>{"createTemporary", "write", "flush", "close", "rename", "flushFolder"}));
    EXPECT_EQ(read("AppMeta"), nrbfEncode(samples::changedSettings()));
}

// Each failing step leaves the old record as it was and no temporary beside it.
TEST_F(RecordStoreTest, AFailedStepOfASaveLeavesTheOldFileAndNoTemporary) {
    UtilLocalStorage::SaveStorage(samples::changedSettings(), "AppMeta");
    for (const char* step : {"createTemporary", "write", "flush", "close", "rename"}) {
        ops_.calls.clear();
        ops_.failing = step;
        EXPECT_THROW(UtilLocalStorage::SaveStorage(AppMeta{}, "AppMeta"), StorageError) << step;
        ops_.failing.clear();
        EXPECT_EQ(files(), std::vector<std::string>{"AppMeta"}) << step;
        EXPECT_EQ(read("AppMeta"), nrbfEncode(samples::changedSettings())) << step;
        // Nothing goes on after the failing step but the clean-up.
        const auto at = std::find(ops_.calls.begin(), ops_.calls.end(), step);
        ASSERT_NE(at, ops_.calls.end()) << step;
        for (auto later = at + 1; later != ops_.calls.end(); ++later)
            EXPECT_TRUE(*later == "close" || *later == "unlink") << step << " then " << *later;
        EXPECT_EQ(std::count(ops_.calls.begin(), ops_.calls.end(), "rename"), std::string(step) == "rename" ? 1 : 0)
            << step;
    }
}

// A full disk: the first failed save is only logged; from the second in a row the learner is to
// be told, and stays told until a save goes through with nothing left unsaved.
TEST_F(RecordStoreTest, TwoFailedSavesInARowRaiseTheNoticeUntilTheRecordsAreOnDiskAgain) {
    GlobalState::gProgress = std::make_shared<Progress>(Progress::NewLearner());
    struct Step {
        const char* what;
        const char* failing;  // the call that fails, "" for none
        int passes;           // saves the disk still takes
        std::function<bool()> save;
        bool saved;
        bool failingAfter;
    };
    const auto settings = [] { return UtilLocalStorage::TrySaveStorage(AppMeta{}, "AppMeta"); };
    const auto progress = [] { return UtilLocalStorage::SaveProgress(); };
    const Step steps[] = {
        {"a first failure only counts", "write", 0, settings, false, false},
        {"the second in a row raises it", "write", 0, progress, false, true},
        {"a third keeps it", "rename", 0, progress, false, true},
        {"the disk takes the save, not the progress waiting", "rename", 1, settings, true, true},
        {"a save that goes through with the rest", "", 0, settings, true, false},
        {"one failure alone does not raise it", "write", 0, progress, false, false},
    };
    for (const Step& step : steps) {
        ops_.failing = step.failing;
        ops_.passes = step.passes;
        EXPECT_EQ(step.save(), step.saved) << step.what;
        EXPECT_EQ(store_->savesFailing(), step.failingAfter) << step.what;
    }
}

// What a full disk could not take is kept: read back as it was saved, and written, byte for byte,
// at the next save that goes through.
TEST_F(RecordStoreTest, ARecordThatCouldNotBeSavedIsReadAsSavedAndWrittenAtTheNextSave) {
    UtilLocalStorage::SaveStorage(AppMeta{}, "AppMeta");
    ops_.failing = "write";
    GlobalState::gProgress = std::make_shared<Progress>(samples::fullProgress());
    EXPECT_FALSE(UtilLocalStorage::SaveProgress());
    EXPECT_FALSE(UtilLocalStorage::TrySaveStorage(samples::changedSettings(), "AppMeta"));
    EXPECT_EQ(store_->unsavedNames(), (std::vector<std::string>{"AppMeta", "Progress.offline"}));
    EXPECT_EQ(*UtilLocalStorage::LoadStorage<AppMeta>("AppMeta"), samples::changedSettings());
    EXPECT_EQ(*UtilLocalStorage::LoadStorage<Progress>("Progress"), samples::fullProgress());
    EXPECT_EQ(*store_->peek<AppMeta>("AppMeta"), samples::changedSettings());
    EXPECT_EQ(read("AppMeta"), nrbfEncode(AppMeta{}));  // the old file stays meanwhile

    ops_.failing.clear();
    UtilLocalStorage::SaveStorage(samples::koreanIdentity(), "Auth.kim@example.com");
    EXPECT_TRUE(store_->unsavedNames().empty());
    EXPECT_EQ(read("AppMeta"), nrbfEncode(samples::changedSettings()));
    EXPECT_EQ(read("Progress.offline"), nrbfEncode(samples::fullProgress()));
    EXPECT_EQ(files(), (std::vector<std::string>{"AppMeta", "Auth.kim@example.com", "Progress.offline"}));
}

// Before the program ends: everything left is tried, and a disk still full keeps the rest.
TEST_F(RecordStoreTest, SavingWhatIsLeftStopsAtTheFirstThatStillFails) {
    ops_.failing = "write";
    EXPECT_FALSE(UtilLocalStorage::TrySaveStorage(samples::changedSettings(), "AppMeta"));
    EXPECT_FALSE(UtilLocalStorage::TrySaveStorage(samples::koreanIdentity(), "Auth"));
    engine::Log::Capture log;
    ops_.calls.clear();
    EXPECT_FALSE(store_->saveUnsaved());
    EXPECT_EQ(std::count(ops_.calls.begin(), ops_.calls.end(), "write"), 1);
    EXPECT_EQ(store_->unsavedNames(), (std::vector<std::string>{"AppMeta", "Auth"}));
    EXPECT_EQ(errorLines(log), 1);
    EXPECT_TRUE(log.contains(LogLevel::Error, "AppMeta is still not saved"));
    EXPECT_TRUE(store_->savesFailing());

    ops_.failing.clear();
    EXPECT_TRUE(store_->saveUnsaved());
    EXPECT_FALSE(store_->savesFailing());
    EXPECT_EQ(read("AppMeta"), nrbfEncode(samples::changedSettings()));
    EXPECT_EQ(read("Auth"), nrbfEncode(samples::koreanIdentity()));
}

// A failed save is one line in the log, from whoever handles it.
TEST_F(RecordStoreTest, AFailedSaveIsLoggedOnce) {
    ops_.failing = "write";
    engine::Log::Capture log;
    EXPECT_FALSE(UtilLocalStorage::TrySaveStorage(AppMeta{}, "AppMeta"));
    EXPECT_EQ(errorLines(log), 1);
    EXPECT_TRUE(log.contains(LogLevel::Error, "The record AppMeta was not saved"));
}

// Saves made together reach the disk when the outermost group ends, each file once with its
// last content; a stop before that end leaves every file as it was.
TEST_F(RecordStoreTest, SavesMadeTogetherReachTheDiskOnceEach) {
    GlobalState::gProgress = std::make_shared<Progress>(Progress::NewLearner());
    UtilLocalStorage::SaveProgress();
    ops_.calls.clear();
    {
        UtilLocalStorage::SaveTogether outer;
        GlobalState::gProgress->SynthesisList = std::map<std::string, std::int32_t>{{"1_1", 100}};
        UtilLocalStorage::SaveProgress();
        {
            UtilLocalStorage::SaveTogether inner;
            GlobalState::gProgress->Overview[1] = "2_1";
            UtilLocalStorage::SaveProgress();
            UtilLocalStorage::TrySaveStorage(samples::changedSettings(), "AppMeta");
        }
        EXPECT_TRUE(ops_.calls.empty());
        EXPECT_EQ(read("Progress.offline"), nrbfEncode(Progress::NewLearner()));
        EXPECT_EQ(*UtilLocalStorage::LoadStorage<Progress>("Progress"), *GlobalState::gProgress);
    }
    EXPECT_EQ(std::count(ops_.calls.begin(), ops_.calls.end(), "rename"), 2);
    EXPECT_EQ(read("Progress.offline"), nrbfEncode(*GlobalState::gProgress));
    EXPECT_EQ(read("AppMeta"), nrbfEncode(samples::changedSettings()));
}

TEST_F(RecordStoreTest, StaleTemporariesOfOurOwnNamingGoAndNothingElse) {
    const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
    const std::vector<std::pair<std::string, bool>> cases = {
        {"Progress.offline.tmp-Ab3xY9", true},  // an interrupted save of ours, minutes old
        {"AppMeta.tmp-000000", true},
        {"Progress.offline.tmp-Zz9Zz9.fresh", false},  // not our naming
        {"Progress.offline.tmp-Ab3x", false},          // too short for mkstemp
        {"notes.tmp", false},
        {"Progress.offline", false},
    };
    for (const auto& [name, _] : cases) {
        write(name, "x");
        fs::last_write_time(file(name), old);
    }
    write("Auth.tmp-Qw3rt7", "being written");  // a save in progress right now
    EXPECT_EQ(store_->removeStaleTemporaries(), 2);
    for (const auto& [name, goes] : cases) EXPECT_EQ(fs::exists(file(name)), !goes) << name;
    EXPECT_TRUE(fs::exists(file("Auth.tmp-Qw3rt7")));
}

// A huge chapter overflowed the study list's index; every number out of its range is read as
// absent and logged, the others stay.
TEST_F(RecordStoreTest, NumbersOutOfTheirRangeAreDroppedOnReading) {
    Progress stored = samples::fullProgress();
    stored.Category = -5;
    stored.Chapter = INT_MAX;
    stored.HistoryCategory = 6;
    stored.HistoryChapter = 13;
    stored.Location = 99;
    stored.SynthesisList = std::map<std::string, std::int32_t>{{"1_1", 100}, {"1_2", 1000}, {"1_3", -1}};
    UtilLocalStorage::SaveStorage(stored, "Progress.offline");
    engine::Log::Capture log;
    const auto loaded = UtilLocalStorage::LoadStorage<Progress>("Progress");
    ASSERT_NE(loaded, nullptr);
    EXPECT_FALSE(loaded->Category);
    EXPECT_FALSE(loaded->Chapter);
    EXPECT_EQ(loaded->HistoryCategory, 6);
    EXPECT_FALSE(loaded->HistoryChapter);
    EXPECT_FALSE(loaded->Location);
    EXPECT_EQ(loaded->SynthesisList, (std::map<std::string, std::int32_t>{{"1_1", 100}}));
    EXPECT_EQ(loaded->Stickers, stored.Stickers);
    for (const char* dropped : {"Category -5", "Chapter 2147483647", "HistoryChapter 13", "Location 99",
                                "SynthesisList[1_2] 1000", "SynthesisList[1_3] -1"})
        EXPECT_TRUE(log.contains(LogLevel::Error, dropped)) << dropped;
}

TEST_F(RecordStoreTest, APeekChangesNothing) {
    write("Auth", "damaged");
    EXPECT_EQ(store_->peek<Auth>("Auth"), nullptr);
    EXPECT_EQ(files(), std::vector<std::string>{"Auth"});
    UtilLocalStorage::SaveStorage(samples::koreanIdentity(), "Auth.offline");
    EXPECT_EQ(*store_->peek<Auth>("Auth.offline"), samples::koreanIdentity());
}

// The record files a learner already has: files written by the app before the record store
// came are read the same, and a save writes the same bytes again.
TEST_F(RecordStoreTest, RecordFilesOfTheEarlierVersionReadTheSameAndAreWrittenTheSame) {
    const fs::path committed = fs::path(VK_SOURCE_DIR) / "tests/app/state/records";
    struct Case {
        const char* file;
        std::function<void()> check;
    };
    auto bytesOf = [&](const char* name) {
        std::ifstream in(committed / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    for (const char* name : {"Auth.kim@example.com", "AppMeta", "Progress.offline"}) {
        ASSERT_TRUE(fs::exists(committed / name)) << name;
        write(name, bytesOf(name));
    }
    EXPECT_EQ(*UtilLocalStorage::LoadStorage<Auth>("Auth.kim@example.com"), samples::koreanIdentity());
    EXPECT_EQ(*UtilLocalStorage::LoadStorage<AppMeta>("AppMeta"), samples::changedSettings());
    EXPECT_EQ(*UtilLocalStorage::LoadStorage<Progress>("Progress"), samples::fullProgress());
    UtilLocalStorage::SaveStorage(samples::koreanIdentity(), "Auth.kim@example.com");
    UtilLocalStorage::SaveStorage(samples::changedSettings(), "AppMeta");
    UtilLocalStorage::SaveStorage(samples::fullProgress(), "Progress.offline");
    for (const char* name : {"Auth.kim@example.com", "AppMeta", "Progress.offline"})
        EXPECT_EQ(read(name), bytesOf(name)) << name;
}

}  // namespace
