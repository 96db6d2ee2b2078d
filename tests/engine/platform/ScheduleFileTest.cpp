// The schedule file on a real temporary folder: what its reader refuses without reading it (a
// pipe, a device, a line of hundreds of megabytes) and at once.
#include "engine/platform/ScheduleFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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
        {"a symlink to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
         "is a device, not a file"},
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
        const bool read = engine_test::readWithoutWaitingOn(
            file(), [&] { return engine::ScheduleFile::read(file(), schedule, error); });
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
        EXPECT_FALSE(read);
        EXPECT_NE(error.find(c.said), std::string::npos) << error;
        EXPECT_TRUE(schedule.entries.empty());
    }
}

// The agent marks what it posted by appending to the file; the app, rewriting the schedule it read
// before, keeps the later mark; an app whose own file predates the mark still reads it.
TEST_F(ScheduleFileTest, TheAgentsMarkIsAppendedAndSurvivesTheAppsRewrite) {
    engine::ScheduleFile app;
    app.dismissGeneration = 2;
    app.entries.push_back({"studyalarm", "t", "b", engine::LocalDateTime::make(2027, 3, 26, 19, 4), 1806087840});
    std::string error;
    ASSERT_TRUE(app.write(file(), error)) << error;
    ASSERT_TRUE(engine::ScheduleFile::markHandled(file(), 1806087840, error)) << error;
    ASSERT_TRUE(engine::ScheduleFile::markHandled(file(), 1806000000, error)) << error;

    engine::ScheduleFile read;
    ASSERT_TRUE(engine::ScheduleFile::read(file(), read, error)) << error;
    EXPECT_EQ(read.handledUpTo, 1806087840) << "the largest mark counts";
    EXPECT_EQ(read.entries.size(), 1u);

    app.dismissGeneration = 3;  // the app's copy knows no mark
    ASSERT_TRUE(app.write(file(), error)) << error;
    ASSERT_TRUE(engine::ScheduleFile::read(file(), read, error)) << error;
    EXPECT_EQ(read.handledUpTo, 1806087840);
    EXPECT_EQ(read.dismissGeneration, 3);

    // No schedule, no mark: the agent creates nothing, and writes through no link.
    fs::remove(file());
    EXPECT_FALSE(engine::ScheduleFile::markHandled(file(), 1, error));
    EXPECT_FALSE(fs::exists(file()));
    fs::create_symlink(dir_ / "elsewhere", file());
    std::ofstream(dir_ / "elsewhere") << "vkbusiness-reminders 1\n";
    EXPECT_FALSE(engine::ScheduleFile::markHandled(file(), 1, error));
    EXPECT_EQ(fs::file_size(dir_ / "elsewhere"), 23u);
}

// 150 kills of the app left 74 temporary files of interrupted writes beside the schedule. The next
// write removes those a minute old; a fresh one may be another run's write in progress.
TEST_F(ScheduleFileTest, AWriteRemovesTemporariesThatKilledWritersLeftAMinuteAgo) {
    const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
    const auto make = [&](const std::string& name, bool stale) {
        std::ofstream(dir_ / name) << "vkbusiness-reminders 1\n";
        if (stale) fs::last_write_time(dir_ / name, old);
    };
    make("reminders.schedule.tmp-4242", true);
    make("reminders.schedule.tmp-17", true);
    make("reminders.schedule.tmp-99", false);    // another run writing just now
    make("reminders.schedule.tmp-notes", true);  // not a name this writer makes
    make("reminders.agent.tmp", true);           // the agent's own
    fs::create_directory(dir_ / "reminders.schedule.tmp-5");
    fs::last_write_time(dir_ / "reminders.schedule.tmp-5", old);

    engine::ScheduleFile schedule;
    std::string error;
    ASSERT_TRUE(schedule.write(file(), error)) << error;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"reminders.agent.tmp", "reminders.schedule", "reminders.schedule.tmp-5",
                                               "reminders.schedule.tmp-99", "reminders.schedule.tmp-notes"}));
}

}  // namespace
