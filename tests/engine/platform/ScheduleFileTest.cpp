// The schedule file on a real temporary folder: what its reader refuses without reading it (a
// pipe, a device, a line of hundreds of megabytes) and at once.
#include "engine/platform/ScheduleFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/engine/support/PipeWatchdog.h"

namespace fs = std::filesystem;

namespace {

class ScheduleFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "schedule-file-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path file() const { return dir_ / engine::ScheduleFile::kFileName; }

    fs::path dir_;
};

// A schedule that is a symlink to /dev/zero grew a reader to 3 GB, a 200 MiB line took 935 MiB.
TEST_F(ScheduleFileTest, APipeADeviceAndAHugeLineAreRefusedUnread) {
    struct Case {
        const char* name;
        void (*make)(const fs::path&);
        const char* said;
    };
    const Case cases[] = {
        {"a pipe", [](const fs::path& f) { engine_test::makePipe(f); }, "is a pipe, not a file"},
        {"a symlink to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, "is a device, not a file"},
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }, "is a folder, not a file"},
        {"a 200 MiB line",
         [](const fs::path& f) {
             const int fd = ::open(f.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
             ASSERT_GE(fd, 0);
             ASSERT_EQ(::ftruncate(fd, 200LL << 20), 0);
             ::close(fd);
         },
         "more than the"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(file());
        c.make(file());
        engine::ScheduleFile schedule;
        schedule.dismissGeneration = 7;
        std::string error;
        const auto started = std::chrono::steady_clock::now();
        const bool read =
            engine_test::readWithoutWaitingOn(file(), [&] { return engine::ScheduleFile::read(file(), schedule, error); });
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
        EXPECT_FALSE(read);
        EXPECT_NE(error.find(c.said), std::string::npos) << error;
        EXPECT_TRUE(schedule.entries.empty());
    }
}

TEST_F(ScheduleFileTest, AMissingScheduleIsAnEmptyOneAndAWrittenOneReadsBack) {
    engine::ScheduleFile schedule;
    std::string error;
    ASSERT_TRUE(engine::ScheduleFile::read(file(), schedule, error)) << error;
    EXPECT_TRUE(schedule.entries.empty());

    schedule.dismissGeneration = 3;
    schedule.entries.push_back({"studyalarm", "Velkor Business Korean", "It's time to study!",
                                engine::LocalDateTime::make(2027, 3, 26, 19, 4), 1806087840});
    ASSERT_TRUE(schedule.write(file(), error)) << error;
    engine::ScheduleFile back;
    ASSERT_TRUE(engine::ScheduleFile::read(file(), back, error)) << error;
    EXPECT_EQ(back.dismissGeneration, 3);
    ASSERT_EQ(back.entries.size(), 1u);
    EXPECT_EQ(back.entries[0].fireEpoch, 1806087840);
}

} // namespace
