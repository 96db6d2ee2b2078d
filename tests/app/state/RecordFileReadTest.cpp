// Reading record files that are not files: a pipe at a record's name froze the start, a link to a
// device was read until it failed. Neither can be a record: it is kept aside, unread, and the
// record reads as missing, as a damaged one does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/state/GlobalState.h"
#include "app/state/RecordFile.h"
#include "app/state/RecordStore.h"
#include "app/state/StorageError.h"
#include "app/state/UtilLocalStorage.h"
#include "engine/core/Log.h"
#include "tests/engine/support/PipeWatchdog.h"

namespace fs = std::filesystem;

namespace {

class RecordFileReadTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "record-read-XXXXXX").string();
        // mkdtemp replaces the X characters inside the buffer, so pattern holds the real folder
        // name only after this call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        store_ = std::make_unique<RecordStore>(dir_);
        // folder() asks the store for its path, so the store has to exist first. The folder is
        // created here because the tests place entries in it before anything is saved.
        fs::create_directories(folder());
        GlobalState::Clear();
        // With a default Auth in place, the record name "Progress" leads to the file
        // Progress.offline used below.
        GlobalState::gAuth = std::make_shared<Auth>();
    }
    void TearDown() override {
        GlobalState::Clear();
        // The store goes before the folder it works on is deleted.
        store_.reset();
        fs::remove_all(dir_);
    }

    fs::path folder() const { return store_->folder(); }

    fs::path dir_;
    std::unique_ptr<RecordStore> store_;
};

TEST_F(RecordFileReadTest, APipeOrADeviceAtARecordsNameIsKeptAsideUnreadAndReadsAsMissing) {
    struct Case {
        const char* name;
        void (*make)(const fs::path&);
        const char* said;
    };
    const Case cases[] = {
        {"a pipe", [](const fs::path& f) { engine_test::makePipe(f); }, "is a pipe, not a file"},
        {"a link to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
         "is a device, not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case set aside, so that the count at the end covers this case
        // alone.
        for (const auto& entry : fs::directory_iterator(folder())) fs::remove(entry.path());
        const fs::path record = folder() / "Progress.offline";
        c.make(record);
        // The capture must be in place before the load, whose error line is checked below.
        engine::Log::Capture log;
        // An ordinary open of a pipe for reading blocks until a writer appears, so a plain call
        // could hang the whole test run.
        const std::unique_ptr<Progress> loaded = engine_test::readWithoutWaitingOn(
            record, [] { return UtilLocalStorage::LoadStorage<Progress>("Progress"); });
        EXPECT_EQ(loaded, nullptr);
        EXPECT_TRUE(log.contains(engine::LogLevel::Error, c.said));
        // symlink_status looks at the name itself; following the link would test the device
        // instead.
        EXPECT_FALSE(fs::exists(fs::symlink_status(record))) << "kept aside";
        std::size_t aside = 0;
        for (const auto& entry : fs::directory_iterator(folder()))
            aside += entry.path().filename().string().starts_with("Progress.offline.corrupt-");
        EXPECT_EQ(aside, 1u);
    }
}

TEST_F(RecordFileReadTest, TheReadSaysWhyItRefusesAFile) {
    engine_test::makePipe(folder() / "pipe");
    try {
        engine_test::readWithoutWaitingOn(
            folder() / "pipe", [&] { return RecordFile::read(folder() / "pipe", RecordStore::maxRecordBytes); });
        ADD_FAILURE() << "a pipe was read as a record";
    } catch (const NotARecordFile& e) {
        EXPECT_NE(std::string(e.what()).find("is a pipe, not a file"), std::string::npos) << e.what();
    }
    // A missing file is reported as a StorageError.
    EXPECT_THROW(RecordFile::read(folder() / "absent", RecordStore::maxRecordBytes), StorageError);
}

}  // namespace
