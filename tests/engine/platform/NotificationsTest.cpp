// The notification services of the engine: the schedule file's format (every field survives,
// separators inside texts included, a foreign file is refused) and its replacement in one step;
// the headless service showing what is due on the engine's clock and keeping its schedule in the
// file across runs; the desktop service writing the schedule, asking the agent to withdraw, and
// the autostart entry that brings the agent back.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/LocalClock.h"
#include "engine/core/LocalTimeZone.h"
#include "engine/platform/DesktopNotifications.h"
#include "engine/platform/HeadlessNotifications.h"
#include "engine/platform/ReminderAgentLink.h"
#include "engine/platform/ScheduleFile.h"
#include "tests/engine/support/TimeZoneGuard.h"

namespace {

using engine::LocalDateTime;

// Owns a new folder for one test and deletes it with its contents at the end of the scope, also
// when an ASSERT leaves the test early. If no folder could be made, path() is empty.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vk_notify_XXXXXX").string();
        // mkdtemp writes the real name over the X's in pattern's own buffer, so pattern is the
        // folder's path only after the call has succeeded.
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder() {
        // The overload with an error code keeps a failed removal from throwing; an exception
        // leaving a destructor would end the whole test program.
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Reads in binary mode, so a comparison sees the exact bytes on disk. A file that cannot be opened
// gives an empty string, not an error.
std::string readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Resolves the wall time in the local time zone, so a test that depends on the zone sets its
// TimeZoneGuard before calling this. Wall time and epoch come from the same result and therefore
// agree: 2027-05-03 09:00 in Seoul is midnight UTC, epoch 1809302400.
engine::ScheduledNotification at(const LocalDateTime& wall, std::string body = "It's time to study!") {
    const engine::ResolvedWallTime r = engine::LocalTimeZone::resolve(wall);
    return {"studyalarm", "Velkor Business Korean", std::move(body), r.wall, r.epoch};
}

// The id is the same "studyalarm" that at() puts first in each notification; change both together,
// and the lookup by id in the test of the outliving schedule too.
engine::NotificationChannel studyChannel() {
    engine::NotificationChannel c;
    c.id = "studyalarm";
    c.name = "StudyAlarm";
    c.description = "Study Business Korean";
    return c;
}

// Goes through encode and decode in memory, without a file, so a failure here lies in the format
// and not in reading or writing the disk.
TEST(ScheduleFile, EveryFieldSurvivesTheFileSeparatorsInsideTextsIncluded) {
    engine_test::TimeZoneGuard zone("Asia/Seoul");
    engine::ScheduleFile file;
    file.dismissGeneration = 7;
    file.icon = "/opt/vk business/logo.png";
    file.channels.push_back(studyChannel());
    // In this format a tab ends a field and a newline ends an entry, so this body would fall apart
    // into extra fields and lines unless both are escaped. The single backslash shows that the
    // escape character itself comes back too.
    file.entries.push_back(at(LocalDateTime::make(2027, 5, 3, 9, 0), "tab\there\nnew line \\ back"));
    file.entries.push_back(at(LocalDateTime::make(2027, 5, 4, 9, 0), "공부할 시간이에요!"));

    engine::ScheduleFile back;
    std::string error;
    ASSERT_TRUE(engine::ScheduleFile::decode(file.encode(), back, error)) << error;
    EXPECT_EQ(back.dismissGeneration, 7);
    EXPECT_EQ(back.icon, file.icon);
    ASSERT_EQ(back.channels.size(), 1u);
    EXPECT_EQ(back.channels[0].name, "StudyAlarm");
    EXPECT_EQ(back.channels[0].description, "Study Business Korean");
    ASSERT_EQ(back.entries.size(), 2u);
    // Comparing by index also checks that the order is kept. The epoch and the wall time are
    // separate fields in the file, so each is compared for itself.
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(back.entries[i].body, file.entries[i].body);
        EXPECT_EQ(back.entries[i].title, file.entries[i].title);
        EXPECT_EQ(back.entries[i].fireEpoch, file.entries[i].fireEpoch);
        EXPECT_EQ(back.entries[i].fireTime, file.entries[i].fireTime);
    }
}

// A missing file reads as an empty schedule and succeeds, as on a first run, while a file that
// exists but has no content is refused.
TEST(ScheduleFile, AFileThatIsNoScheduleIsRefusedAndAMissingOneIsEmpty) {
    TempFolder dir;
    engine::ScheduleFile out;
    std::string error;
    EXPECT_TRUE(engine::ScheduleFile::read(dir.path() / "none", out, error));
    EXPECT_TRUE(out.entries.empty());
    // The first two texts lack the header line. The other two have it, and each spoils one field
    // of an otherwise complete entry: "x" where the epoch number belongs, and a thirteenth month.
    const std::string bad[] = {"", "hello\n", "vkbusiness-reminders 1\nat\tx\t2027-01-01 09:00\tc\tt\tb\n",
                               "vkbusiness-reminders 1\nat\t1\t2027-13-01 09:00\tc\tt\tb\n"};
    for (const std::string& text : bad) {
        EXPECT_FALSE(engine::ScheduleFile::decode(text, out, error)) << text;
        EXPECT_FALSE(error.empty());
    }
}

TEST(ScheduleFile, WritingReplacesTheFileWholeAndLeavesNoTemporaryFile) {
    TempFolder dir;
    const auto file = dir.path() / engine::ScheduleFile::kFileName;
    engine::ScheduleFile first;
    first.entries.push_back(at(LocalDateTime::make(2027, 5, 3, 9, 0)));
    first.entries.push_back(at(LocalDateTime::make(2027, 5, 4, 9, 0)));
    std::string error;
    ASSERT_TRUE(first.write(file, error)) << error;
    // Has no entries, so its text is shorter than the first one's. Had the write gone over the old
    // bytes in place, the tail of the first schedule would still be there and the comparison below
    // would fail.
    engine::ScheduleFile second;
    ASSERT_TRUE(second.write(file, error)) << error;
    EXPECT_EQ(readAll(file), second.encode());
    int files = 0;
    // Counts whatever the folder holds, under any name, so a temporary file left by either write
    // would make it 2.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1);
    // A folder in the way of the file: the write fails and says so.
    std::filesystem::create_directories(dir.path() / "blocked");
    EXPECT_FALSE(second.write(dir.path() / "blocked", error));
    EXPECT_NE(error.find("blocked"), std::string::npos);
}

// Starts one minute before the earlier notification and moves only the clock: no call tells the
// service to look at the time, yet shown() and pending() follow it.
TEST(HeadlessNotifications, DueNotificationsShowOnTheClockAndRemovingTakesThemOff) {
    engine_test::TimeZoneGuard zone("Asia/Seoul");
    engine::LocalClock clock;
    clock.setFixed(LocalDateTime::make(2027, 5, 3, 8, 59, 0));
    engine::HeadlessNotifications service(clock);
    service.registerChannel(studyChannel());
    // Handed over with the later one first, so the order seen in pending() comes from the service
    // and not from the caller.
    service.schedule({at(LocalDateTime::make(2027, 5, 4, 9, 0)), at(LocalDateTime::make(2027, 5, 3, 9, 0))});
    ASSERT_EQ(service.pending().size(), 2u);
    EXPECT_EQ(service.pending().front().fireTime, LocalDateTime::make(2027, 5, 3, 9, 0)) << "in order of time";
    // 59 seconds lead to 8:59:59, when nothing is due. One more second makes it 9:00:00, and a
    // notification counts as due at exactly its time, not after it.
    clock.advance(59);
    EXPECT_EQ(service.shown().size(), 0u);
    clock.advance(1);
    EXPECT_EQ(service.shown().size(), 1u);
    EXPECT_EQ(service.pending().size(), 1u);
    // Shown and pending notifications are cleared by separate calls: this one empties only the
    // shown list, cancelAllScheduled below the pending one.
    service.removeAllShown();
    EXPECT_TRUE(service.shown().empty());
    EXPECT_EQ(service.pending().size(), 1u) << "pending ones stay";
    service.cancelAllScheduled();
    EXPECT_TRUE(service.pending().empty());
}

TEST(HeadlessNotifications, GivenAFileThePendingOnesOutliveTheService) {
    engine_test::TimeZoneGuard zone("Asia/Seoul");
    TempFolder dir;
    const auto file = dir.path() / engine::ScheduleFile::kFileName;
    engine::LocalClock clock;
    clock.setFixed(LocalDateTime::make(2027, 5, 3, 8, 0, 0));
    {
        // Lives only in this block, so it is gone before the second service is built and the file
        // is the only way for the schedule and the channel to get across. The clock stands at
        // 8:00, an hour before the first entry, so both are still pending.
        engine::HeadlessNotifications first(clock, file);
        first.registerChannel(studyChannel());
        first.schedule({at(LocalDateTime::make(2027, 5, 3, 9, 0)), at(LocalDateTime::make(2027, 5, 4, 9, 0))});
    }
    engine::HeadlessNotifications second(clock, file);
    EXPECT_EQ(second.pending().size(), 2u);
    ASSERT_NE(second.channel("studyalarm"), nullptr);
    EXPECT_EQ(second.channel("studyalarm")->name, "StudyAlarm");
}

// Follows dismissGeneration through the calls: removeAllShown adds one, while schedule and
// cancelAllScheduled leave it alone. It reads 1 after the first removal and 2 after the cancel and
// second removal.
TEST(DesktopNotifications, TheScheduleFileHoldsThePendingOnesAndEachRemovalGrowsTheGeneration) {
    engine_test::TimeZoneGuard zone("Asia/Seoul");
    TempFolder dir;
    engine::DesktopNotificationsConfig config;
    config.storageFolder = dir.path();
    config.icon = "/usr/share/vkbusiness/logo.png";
    engine::DesktopNotifications service(config);
    service.registerChannel(studyChannel());
    service.schedule({at(LocalDateTime::make(2027, 5, 3, 9, 0)), at(LocalDateTime::make(2027, 5, 4, 9, 0))});
    service.removeAllShown();

    engine::ScheduleFile onDisk;
    std::string error;
    ASSERT_TRUE(engine::ScheduleFile::read(service.scheduleFile(), onDisk, error)) << error;
    EXPECT_EQ(onDisk.entries.size(), 2u);
    EXPECT_EQ(onDisk.dismissGeneration, 1);
    EXPECT_EQ(onDisk.icon, "/usr/share/vkbusiness/logo.png");
    service.cancelAllScheduled();
    service.removeAllShown();
    ASSERT_TRUE(engine::ScheduleFile::read(service.scheduleFile(), onDisk, error)) << error;
    EXPECT_TRUE(onDisk.entries.empty());
    EXPECT_EQ(onDisk.dismissGeneration, 2);

    // A later run starts from the file.
    engine::DesktopNotifications again(config);
    // The service was emptied by cancelAllScheduled above, so the file now holds just this entry.
    // The third service is built after the write and has it pending without any call to schedule.
    service.schedule({at(LocalDateTime::make(2027, 5, 5, 9, 0))});
    engine::DesktopNotifications third(config);
    EXPECT_EQ(third.pending().size(), 1u);
}

// Two rounds of escaping meet here. For the quoted argument "$" becomes "\$", then the string
// value doubles the backslash to "\\$"; the C++ literal below doubles each backslash once more.
// The percent sign takes another way: "100%" becomes "100%%".
TEST(ReminderAgentLink, TheAutostartEntryQuotesItsPathsAndAnEditedOneIsKept) {
    TempFolder dir;
    const std::filesystem::path agent = "/opt/vk $HOME/vkbusiness-reminder";
    const std::filesystem::path storage = "/home/a \"b\"/100%";
    const std::string entry = engine::ReminderAgentLink::autostartEntry(agent, storage);
    EXPECT_NE(entry.find("[Desktop Entry]\n"), std::string::npos);
    EXPECT_NE(entry.find("Type=Application\n"), std::string::npos);
    // Quote, dollar and backslash escaped inside the quotes, the backslash doubled for the string
    // value; "%" doubled.
    EXPECT_NE(entry.find("Exec=\"/opt/vk \\\\$HOME/vkbusiness-reminder\" --storage \"/home/a \\\\\"b\\\\\"/100%%\"\n"),
              std::string::npos)
        << entry;

    // Not created beforehand, so ensureAutostartEntry has to make the folder as well as the file.
    const auto folder = dir.path() / "autostart";
    std::string error;
    ASSERT_TRUE(engine::ReminderAgentLink::ensureAutostartEntry(folder, agent, storage, error)) << error;
    const auto file = folder / engine::ReminderAgentLink::kAutostartFileName;
    EXPECT_EQ(readAll(file), entry);
    {
        // Hidden=true is how a desktop entry is switched off. The block closes the stream, so the
        // line is on disk before the second call, which must succeed without writing the entry
        // anew.
        std::ofstream edited(file, std::ios::app);
        edited << "Hidden=true\n";
    }
    ASSERT_TRUE(engine::ReminderAgentLink::ensureAutostartEntry(folder, agent, storage, error));
    EXPECT_NE(readAll(file).find("Hidden=true"), std::string::npos) << "the learner's choice stays";
    EXPECT_FALSE(engine::ReminderAgentLink::agentRunning(dir.path())) << "no lock, no agent";
}

}  // namespace
