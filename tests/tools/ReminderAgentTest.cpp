// The reminder agent (vkbusiness-reminder): what it plans at a moment (post what is due, drop
// what passed more than an hour ago, withdraw on request, wake for the next one), and real
// delivery: the agent on a private session bus (dbus-run-session) with a notification server of
// the test's own that records every call, a reminder due in two seconds received with the
// reminder's title and text, the channel's name and the app's icon, withdrawn when the app
// cancels, and a restart with a schedule whose entries are past.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/settings/UtilNotification.h"
#include "engine/core/LocalTimeZone.h"
#include "engine/platform/DesktopNotifications.h"
#include "engine/platform/ReminderAgentLink.h"
#include "engine/platform/ScheduleFile.h"
#include "tests/engine/support/PipeWatchdog.h"
#include "tools/reminder/ReminderPlan.h"

// POSIX leaves this declaration to the program; Process copies the environment from it.
extern char** environ;

namespace {

// The wall time is worked out from the same epoch, so both describe one moment.
engine::ScheduledNotification reminderAt(std::int64_t epoch) {
    return {UtilNotification::channelId, UtilNotification::title, UtilNotification::body,
            engine::LocalTimeZone::wallTimeAt(epoch), epoch};
}

engine::NotificationChannel studyChannel() {
    engine::NotificationChannel c;
    c.id = UtilNotification::channelId;
    c.name = UtilNotification::channelName;
    c.description = UtilNotification::description;
    return c;
}

// ---- The plan ---------------------------------------------------------------------------------

TEST(ReminderPlan, DueOnesArePostedLateOnesDroppedAndTheNextOneWakesTheAgent) {
    const std::int64_t now = 1'900'000'000;
    engine::ScheduleFile schedule;
    schedule.dismissGeneration = 3;
    for (std::int64_t offset : {-7200, -3601, -3600, -60, 0, 5, 86400})
        schedule.entries.push_back(reminderAt(now + offset));
    reminder::AgentState state;
    state.dismissGeneration = 3;
    const reminder::Plan plan = reminder::planAt(schedule, state, now);
    ASSERT_EQ(plan.post.size(), 1u) << "late ones within the hour say the same: the newest is posted";
    EXPECT_EQ(plan.post[0].fireEpoch, now);
    EXPECT_EQ(plan.drop.size(), 4u);
    ASSERT_TRUE(plan.nextWake);
    EXPECT_EQ(*plan.nextWake, now + 5);
    EXPECT_EQ(plan.handledUpTo, now);
    EXPECT_FALSE(plan.withdrawShown);

    // Handled ones are not posted again; a grown generation withdraws what is shown.
    state.handledUpTo = plan.handledUpTo;
    state.shownIds = {12};
    schedule.dismissGeneration = 4;
    const reminder::Plan later = reminder::planAt(schedule, state, now + 5);
    ASSERT_EQ(later.post.size(), 1u);
    EXPECT_EQ(later.post[0].fireEpoch, now + 5);
    EXPECT_TRUE(later.withdrawShown);
    EXPECT_EQ(*later.nextWake, now + 86400);
}

// A state that has not yet seen a generation has nothing to compare with 9, so the shown id 1
// stays.
TEST(ReminderPlan, AFirstLookTakesTheGenerationAsItIsAndTheStateSurvivesItsFile) {
    engine::ScheduleFile schedule;
    schedule.dismissGeneration = 9;
    reminder::AgentState fresh;
    fresh.shownIds = {1};
    EXPECT_FALSE(reminder::planAt(schedule, fresh, 0).withdrawShown);
    EXPECT_FALSE(reminder::planAt(schedule, reminder::AgentState{}, 0).nextWake) << "nothing pending, no wake";

    reminder::AgentState state;
    state.handledUpTo = 1'900'000'123;
    state.dismissGeneration = 4;
    state.shownIds = {7, 8};
    const reminder::AgentState back = reminder::AgentState::decode(state.encode());
    EXPECT_EQ(back.handledUpTo, state.handledUpTo);
    EXPECT_EQ(back.dismissGeneration, 4);
    EXPECT_EQ(back.shownIds, state.shownIds);
}

// What the agent posted is known from the schedule's own mark: a lost memory repeats nothing, and
// a reminder the memory holds but the schedule does not is marked there.
TEST(ReminderPlan, TheSchedulesMarkCoversWhatALostMemoryForgot) {
    const std::int64_t now = 1'900'000'000;
    engine::ScheduleFile schedule;
    schedule.entries = {reminderAt(now - 600), reminderAt(now + 86400)};
    schedule.handledUpTo = now - 600;
    const reminder::Plan lost = reminder::planAt(schedule, reminder::AgentState{}, now);
    EXPECT_TRUE(lost.post.empty()) << "shown ten minutes ago, by the schedule's mark";
    EXPECT_EQ(lost.handledUpTo, now - 600);
    EXPECT_FALSE(lost.markSchedule) << "nothing to add to the mark";
    EXPECT_EQ(*lost.nextWake, now + 86400);

    schedule.handledUpTo = 0;  // a schedule written before the agent marked it
    const reminder::Plan fresh = reminder::planAt(schedule, reminder::AgentState{}, now);
    ASSERT_EQ(fresh.post.size(), 1u);
    EXPECT_TRUE(fresh.markSchedule);

    reminder::AgentState remembers;
    remembers.handledUpTo = now - 600;
    const reminder::Plan remembered = reminder::planAt(schedule, remembers, now);
    EXPECT_TRUE(remembered.post.empty());
    EXPECT_TRUE(remembered.markSchedule) << "the memory's knowledge goes into the schedule";
    EXPECT_EQ(remembered.handledUpTo, now - 600);

    // A mark made while the clock ran a year ahead does not silence what is still to come.
    schedule.handledUpTo = now + 365 * 86400;
    const reminder::Plan ahead = reminder::planAt(schedule, reminder::AgentState{}, now);
    ASSERT_TRUE(ahead.nextWake);
    EXPECT_EQ(*ahead.nextWake, now + 86400);
}

// The memory file is the agent's own, but a pipe or a device at its name must not stop it.
TEST(ReminderPlan, AMemoryFileThatIsNotASmallFileReadsAsAFreshStateAtOnce) {
    std::string pattern = (std::filesystem::temp_directory_path() / "vk_agent_memory_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;
    engine_test::makePipe(dir / "pipe");
    std::filesystem::create_symlink("/dev/zero", dir / "zero");
    {
        std::ofstream big(dir / "big");
        for (int i = 0; i < 20000; ++i) big << "shown " << i << "\n";
    }
    for (const char* name : {"pipe", "zero", "big", "missing"}) {
        SCOPED_TRACE(name);
        const reminder::AgentState state =
            engine_test::readWithoutWaitingOn(dir / name, [&] { return reminder::AgentState::read(dir / name); });
        EXPECT_EQ(state.handledUpTo, 0);
        EXPECT_EQ(state.dismissGeneration, -1);
        EXPECT_TRUE(state.shownIds.empty());
    }
    std::filesystem::remove_all(dir);
}

// ---- Real delivery ----------------------------------------------------------------------------

class Process {
public:
    Process() = default;
    Process(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv) {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) env.emplace_back(*e);
        for (const auto& extra : extraEnv) env.push_back(extra);
        std::vector<char*> argv, envp;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        // A process group of its own, so that stopping it also ends what it started (the bus
        // daemon of dbus-run-session), and no output of it holds the test's pipes open.
        posix_spawnattr_t attr;
        posix_spawnattr_init(&attr);
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attr, 0);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&pid_, argv[0], &files, &attr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&files);
        posix_spawnattr_destroy(&attr);
    }
    ~Process() { stop(); }
    Process(Process&& other) noexcept : pid_(other.pid_) { other.pid_ = -1; }
    Process& operator=(Process&& other) noexcept {
        stop();
        pid_ = other.pid_;
        other.pid_ = -1;
        return *this;
    }
    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }
    bool running() {
        if (pid_ <= 0) return false;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return false;
        }
        return true;
    }
    void stop() {
        if (pid_ <= 0) return;
        kill(-pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
};

// A file that cannot be opened reads as empty text.
std::string e2eRead(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The largest resident size the process has had, in KiB (VmHWM); 0 when it cannot be read.
long peakResidentKiB(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

// Polls every 50 ms against the steady clock, which changes of the system time do not move. The
// last check after the deadline still counts a condition that became true during the final sleep.
bool waitFor(const std::function<bool()>& done, double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return done();
}

class ReminderDelivery : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(agent_)) GTEST_SKIP() << "no agent built (libnotify-dev missing)";
        ASSERT_TRUE(std::filesystem::exists("/usr/bin/dbus-run-session")) << "Debian package dbus";
        std::string pattern = (std::filesystem::temp_directory_path() / "vk_agent_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        record_ = dir_ / "received.jsonl";
        const auto addressFile = dir_ / "bus-address";
        server_ = Process(
            {"/usr/bin/dbus-run-session", "--", "/usr/bin/python3",
             VK_SOURCE_DIR "/tests/tools/support/notification_server.py", record_.string(), addressFile.string()},
            {});
        ASSERT_TRUE(server_.started());
        ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(addressFile); }, 15))
            << "the test's notification server did not come up (Debian packages python3-dbus, python3-gi)";
        std::ifstream in(addressFile);
        std::getline(in, busAddress_);
    }
    void TearDown() override {
        agentProcess_.stop();
        server_.stop();
        std::error_code ignored;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
    }

    void startAgent(const std::filesystem::path& storage) {
        agentProcess_ =
            Process({agent_.string(), "--storage", storage.string()}, {"DBUS_SESSION_BUS_ADDRESS=" + busAddress_});
        ASSERT_TRUE(agentProcess_.started());
        ASSERT_TRUE(waitFor([&] { return engine::ReminderAgentLink::agentRunning(storage); }, 5));
    }

    // Reads the whole record again on each call and keeps the entries of one D-Bus method, in the
    // order they were received. Before the first call is recorded the file may be missing, which
    // gives an empty list.
    std::vector<nlohmann::json> received(const std::string& call) const {
        std::vector<nlohmann::json> calls;
        std::ifstream in(record_);
        for (std::string line; std::getline(in, line);) {
            if (line.empty()) continue;
            nlohmann::json entry = nlohmann::json::parse(line);
            if (entry["call"] == call) calls.push_back(std::move(entry));
        }
        return calls;
    }

    static std::int64_t now() { return static_cast<std::int64_t>(std::time(nullptr)); }

    const std::filesystem::path agent_ = VK_BINARY_DIR "/app/vkbusiness-reminder";
    std::filesystem::path dir_, record_;
    std::string busAddress_;
    Process server_, agentProcess_;
};

TEST_F(ReminderDelivery, AReminderDueInTwoSecondsIsPostedThenWithdrawnWhenTheAppCancels) {
    const auto storage = dir_ / "storage";
    engine::DesktopNotificationsConfig config;  // no agent path: the test starts the agent itself
    config.storageFolder = storage;
    config.icon = VK_DATA_DIR "/Images/Common/logo.png";
    engine::DesktopNotifications app(config);
    app.registerChannel(studyChannel());
    // A withdrawal asked for before the agent starts; the reminder scheduled next must still be
    // shown.
    app.removeAllShown();
    // Even if the agent needs longer than two seconds to start, the reminder is still within the
    // hour and gets posted.
    const std::int64_t due = now() + 2;
    app.schedule({reminderAt(due), reminderAt(due + 86400)});
    startAgent(storage);

    ASSERT_TRUE(waitFor([&] { return !received("Notify").empty(); }, 10)) << "nothing reached the server";
    EXPECT_GE(now(), due) << "not before its time";
    // A copy, because received() returns a temporary list that is gone after this statement.
    const nlohmann::json posted = received("Notify").front();
    // Compared with fixed texts rather than the constants, so a change to the wording shows up
    // here.
    EXPECT_EQ(posted["summary"], "Velkor Business Korean");
    EXPECT_EQ(posted["body"], "It's time to study!");
    EXPECT_EQ(posted["app_name"], "StudyAlarm");
    EXPECT_EQ(posted["app_icon"], config.icon.string());
    EXPECT_EQ(posted["urgency"], 1) << "default importance is normal urgency";

    // The app comes back and the learner switches the reminder off: cancel, then remove shown.
    app.cancelAllScheduled();
    app.removeAllShown();
    ASSERT_TRUE(waitFor([&] { return !received("CloseNotification").empty(); }, 5)) << "not withdrawn";
    // The server recorded the id it gave out, and the agent must close exactly that one.
    EXPECT_EQ(received("CloseNotification").front()["id"], posted["id"]);
    EXPECT_EQ(received("Notify").size(), 1u) << "tomorrow's was cancelled with the rest";
    EXPECT_TRUE(agentProcess_.running()) << "the agent keeps waiting for the next schedule";
}

TEST_F(ReminderDelivery, ARestartedAgentDropsWhatPassedLongAgoPostsTheRecentOneOnceAndWaitsForTheRest) {
    const auto storage = dir_ / "storage";
    engine::DesktopNotificationsConfig config;
    config.storageFolder = storage;
    engine::DesktopNotifications app(config);
    app.registerChannel(studyChannel());
    const std::int64_t t = now();
    // Three and two hours late are past the limit, ten minutes late is still worth showing, and
    // the last is an hour ahead.
    app.schedule({reminderAt(t - 3 * 3600), reminderAt(t - 2 * 3600), reminderAt(t - 600), reminderAt(t + 3600)});

    startAgent(storage);
    ASSERT_TRUE(waitFor([&] { return !received("Notify").empty(); }, 10));
    // Gives a wrong second notification time to arrive; checking at once could miss it.
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    EXPECT_EQ(received("Notify").size(), 1u) << "only the one from ten minutes ago";

    // Another start (the next log-in): nothing is posted twice, and a second agent gives way.
    Process second({agent_.string(), "--storage", storage.string()}, {"DBUS_SESSION_BUS_ADDRESS=" + busAddress_});
    // The second agent must end by itself; running() also reaps it once it has.
    EXPECT_TRUE(waitFor([&] { return !second.running(); }, 5)) << "one agent per storage folder";
    // The first agent has to be gone before the next start, since a folder admits one agent at a
    // time.
    agentProcess_.stop();
    startAgent(storage);
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    // Still one: the new agent learns from the storage folder that the reminder was already
    // handled.
    EXPECT_EQ(received("Notify").size(), 1u);
}

TEST_F(ReminderDelivery, TheAppStartsTheAgentWhenItSchedulesAndWritesTheAutostartEntryOnce) {
    const auto storage = dir_ / "storage";
    engine::DesktopNotificationsConfig config;
    config.storageFolder = storage;
    // With an agent path set, the app starts the agent itself, so startAgent() is not used here.
    config.agent = agent_;
    // Inside the test's folder, so the user's own autostart entries are left alone.
    config.autostartFolder = dir_ / "autostart";
    {
        engine::DesktopNotifications app(config);
        app.registerChannel(studyChannel());
        EXPECT_EQ(app.agentPid(), 0) << "nothing scheduled, no agent";
        EXPECT_FALSE(std::filesystem::exists(config.autostartFolder));
        // An hour ahead, as the second schedule is two hours ahead, so nothing falls due while the
        // test runs.
        app.schedule({reminderAt(now() + 3600)});
        // Fatal, because this pid is signalled below, and 0 or a negative number would address a
        // whole group of processes.
        ASSERT_GT(app.agentPid(), 1);
        EXPECT_TRUE(waitFor([&] { return engine::ReminderAgentLink::agentRunning(storage); }, 5));
        const auto entry = config.autostartFolder / engine::ReminderAgentLink::kAutostartFileName;
        ASSERT_TRUE(std::filesystem::exists(entry));
        EXPECT_NE(e2eRead(entry).find(agent_.string()), std::string::npos);

        // A second run of the app finds the agent running and starts none.
        engine::DesktopNotifications again(config);
        again.schedule({reminderAt(now() + 7200)});
        // The pid is 0 because this object started no agent, although one is running for the
        // folder.
        EXPECT_EQ(again.agentPid(), 0);
        const pid_t agentPid = app.agentPid();
        ASSERT_GT(agentPid, 1);
        // TearDown knows only agentProcess_, so the agent the app started has to be ended here.
        kill(agentPid, SIGTERM);
        waitpid(agentPid, nullptr, 0);
        EXPECT_TRUE(waitFor([&] { return !engine::ReminderAgentLink::agentRunning(storage); }, 5));
        EXPECT_NE(e2eRead(storage / "reminders.log").find("vkbusiness-reminder"), std::string::npos)
            << "the agent's own log";
    }
}

// A schedule that is a link to /dev/zero grew the agent to 3 GB, one 200 MiB line took 935 MiB.
// Neither is read: the agent stays small, keeps waiting and posts from the next real schedule.
TEST_F(ReminderDelivery, AScheduleThatIsADeviceOrOneHugeLineIsNotReadAndTheNextRealOneIsPosted) {
    const auto storage = dir_ / "storage";
    std::filesystem::create_directories(storage);
    const auto schedule = storage / engine::ScheduleFile::kFileName;
    std::filesystem::create_symlink("/dev/zero", schedule);
    startAgent(storage);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_TRUE(agentProcess_.running()) << "refusing the schedule is no reason to stop";

    // Replaced by a rename, as the app replaces it: one line of 200 MiB (sparse, no disk taken).
    const auto huge = storage / "huge.tmp";
    {
        const int fd = ::open(huge.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, 200LL << 20), 0);
        ::close(fd);
    }
    std::filesystem::rename(huge, schedule);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_TRUE(agentProcess_.running());
    const long peak = peakResidentKiB(agentProcess_.pid());
    EXPECT_GT(peak, 0);
    EXPECT_LT(peak, 64 * 1024) << "KiB at most; a read of either file would take hundreds of MiB";
    EXPECT_TRUE(received("Notify").empty());

    std::filesystem::remove(schedule);
    engine::DesktopNotificationsConfig config;
    config.storageFolder = storage;
    engine::DesktopNotifications app(config);
    app.registerChannel(studyChannel());
    app.schedule({reminderAt(now() + 1)});
    EXPECT_TRUE(waitFor([&] { return received("Notify").size() == 1; }, 10)) << "the real schedule is read";
}

// A reminder was shown again after the agent's memory file was damaged, emptied or deleted and the
// agent started again (the next log-in, the app starting it). The schedule itself now says it was
// shown, also after the app has rewritten the schedule in between.
TEST_F(ReminderDelivery, AReminderIsNotShownAgainWhenTheAgentsMemoryIsDamagedEmptiedOrDeleted) {
    const auto storage = dir_ / "storage";
    const auto memory = storage / engine::ReminderAgentLink::kStateFileName;
    engine::DesktopNotificationsConfig config;
    config.storageFolder = storage;
    engine::DesktopNotifications app(config);
    app.registerChannel(studyChannel());
    app.schedule({reminderAt(now() + 1), reminderAt(now() + 86400)});
    startAgent(storage);
    ASSERT_TRUE(waitFor([&] { return received("Notify").size() == 1; }, 10));
    ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(memory); }, 5));

    const std::vector<std::pair<const char*, std::function<void()>>> damages = {
        {"damaged", [&] { std::ofstream(memory, std::ios::trunc) << "\x01\xff garbage handled x"; }},
        {"emptied", [&] { std::ofstream(memory, std::ios::trunc); }},
        {"deleted", [&] { std::filesystem::remove(memory); }},
    };
    for (const auto& [name, damage] : damages) {
        SCOPED_TRACE(name);
        agentProcess_.stop();
        damage();
        // The running app rewrites the schedule from what it read before the reminder was shown.
        app.removeAllShown();
        startAgent(storage);
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        EXPECT_EQ(received("Notify").size(), 1u) << "shown once";
    }
    engine::ScheduleFile file;
    std::string error;
    ASSERT_TRUE(engine::ScheduleFile::read(storage / engine::ScheduleFile::kFileName, file, error)) << error;
    EXPECT_EQ(file.entries.size(), 2u) << "the app's schedule is the app's: the agent only marks it";
    EXPECT_GE(file.handledUpTo, file.entries[0].fireEpoch);
    EXPECT_LT(file.handledUpTo, file.entries[1].fireEpoch);
}

}  // namespace
