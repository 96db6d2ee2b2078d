// vkbusiness-reminder: the reminder agent of VK Business Korean. Posts the study reminders that
// the app wrote to the schedule file of its storage folder, each when it is due, through the
// desktop's notification service (libnotify), also while the app is closed. Sleeps until the
// next reminder or a change of the file; withdraws what it showed when the app asks; drops
// reminders whose time passed more than an hour ago while the machine was off. One agent per
// storage folder: a second one started for the same folder gives way at once.
//
//   vkbusiness-reminder --storage DIR
#include <fcntl.h>
#include <libnotify/notify.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/platform/ReminderAgentLink.h"
#include "engine/platform/ScheduleFile.h"
#include "tools/reminder/ReminderPlan.h"

namespace {

// Set by the handler and read by both loops of Agent. A signal handler may safely write just this
// kind of variable, so the real stopping is left to the loops.
volatile sig_atomic_t stopRequested = 0;

void onSignal(int) { stopRequested = 1; }

void say(const std::string& text) { std::cerr << "vkbusiness-reminder: " << text << std::endl; }

// A reminder whose channel is not in the schedule gets normal urgency, the same as Default
// importance.
NotifyUrgency urgencyOf(const engine::NotificationChannel* channel) {
    if (!channel) return NOTIFY_URGENCY_NORMAL;
    switch (channel->importance) {
        case engine::NotificationChannel::Importance::Low: return NOTIFY_URGENCY_LOW;
        case engine::NotificationChannel::Importance::High: return NOTIFY_URGENCY_CRITICAL;
        case engine::NotificationChannel::Importance::Default: break;
    }
    return NOTIFY_URGENCY_NORMAL;
}

// Joins the schedule file, the agent's memory and the notification service. run takes the lock,
// loads the memory and sets up the watch, then alternates step and sleepUntilSomething. Each step
// reads the schedule again and plans from scratch, so a needless wake costs one more reading and
// posts nothing twice.
class Agent {
public:
    explicit Agent(std::filesystem::path storage)
        : storage_(std::move(storage)),
          scheduleFile_(storage_ / engine::ScheduleFile::kFileName),
          stateFile_(storage_ / engine::ReminderAgentLink::kStateFileName) {}

    // Returns 0 when another agent holds the folder, so that whoever started this one sees no
    // failure, and 1 when the watch or the timer cannot be set up.
    int run() {
        if (!takeLock()) return 0;
        say("serving " + storage_.string());
        state_ = reminder::AgentState::read(stateFile_);
        // Non-blocking, because drainInotify reads until nothing is left and would otherwise hang
        // on its last read.
        inotify_ = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        timer_ = timerfd_create(CLOCK_REALTIME, TFD_CLOEXEC | TFD_NONBLOCK);
        if (inotify_ < 0 || timer_ < 0) {
            say(std::string("cannot watch the schedule: ") + std::strerror(errno));
            return 1;
        }
        // The folder, not the file: the app replaces the file by a rename.
        if (inotify_add_watch(inotify_, storage_.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE | IN_DELETE) < 0) {
            say("cannot watch " + storage_.string() + ": " + std::strerror(errno));
            return 1;
        }
        // The watch already stands before the first step reads the schedule, so a change made
        // during that reading is queued and wakes the first sleep.
        while (!stopRequested) {
            step();
            if (!sleepUntilSomething()) break;
        }
        if (notified_) notify_uninit();
        say("stopped");
        return 0;
    }

private:
    bool takeLock() {
        std::error_code ec;
        std::filesystem::create_directories(storage_, ec);
        const std::filesystem::path lock = storage_ / engine::ReminderAgentLink::kLockFileName;
        // The descriptor stays open for the life of the process, since the lock belongs to it. The
        // kernel drops the lock when the process ends, even by a kill, so a lock file left behind
        // blocks nobody.
        lockFd_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (lockFd_ < 0) {
            say("cannot open " + lock.string() + ": " + std::strerror(errno));
            return false;
        }
        if (::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
            say("another agent already serves " + storage_.string());
            return false;
        }
        return true;
    }

    // Connects once, then only changes the name shown with later notifications. After a failed
    // start the next call tries again.
    bool ensureNotify(const std::string& appName) {
        if (!notified_) notified_ = notify_init(appName.c_str());
        if (notified_) notify_set_app_name(appName.c_str());
        return notified_;
    }

    void step() {
        engine::ScheduleFile schedule;
        std::string error;
        if (!engine::ScheduleFile::read(scheduleFile_, schedule, error)) {
            say("the schedule is not readable, waiting for the next one: " + error);
            schedule = engine::ScheduleFile{};
            // With the generation the agent already knows, an unreadable file does not look like a
            // request to withdraw what is on the screen.
            schedule.dismissGeneration = state_.dismissGeneration;
        }
        const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));
        // Example: nothing handled yet, now 10000, entries at 5000, 8000 and 9000. The first is
        // 5000 seconds late and is dropped, the other two are within 3600, and of these only 9000
        // is posted. handledUpTo becomes 9000.
        const reminder::Plan plan = reminder::planAt(schedule, state_, now);
        bool changed = false;
        // Before posting, because withdrawAll clears every id in shownIds and would take a new
        // reminder down with the old ones.
        if (plan.withdrawShown) {
            withdrawAll(schedule);
            changed = true;
        }
        if (schedule.dismissGeneration != state_.dismissGeneration) {
            state_.dismissGeneration = schedule.dismissGeneration;
            changed = true;
        }
        if (plan.markSchedule && !engine::ScheduleFile::markHandled(scheduleFile_, plan.handledUpTo, error))
            say(error + " (the agent's memory still has it)");
        // Also names late reminders that gave way to a newer one.
        for (const auto& entry : plan.drop)
            say("dropped the reminder of " + std::to_string(entry.fireEpoch) + ": its time has passed");
        for (const auto& entry : plan.post) post(schedule, entry);
        // Compared for difference, not growth: a clock set back lowers the mark. With 5000 stored
        // and now 4000 the plan says 4000, and reminders between the two can still come.
        if (plan.handledUpTo != state_.handledUpTo || !plan.post.empty()) {
            state_.handledUpTo = plan.handledUpTo;
            changed = true;
        }
        if (changed && !state_.write(stateFile_)) say("cannot write " + stateFile_.string());
        armTimer(plan.nextWake);
    }

    // A reminder that cannot be shown is not tried again, as step moves handledUpTo past it either
    // way.
    void post(const engine::ScheduleFile& schedule, const engine::ScheduledNotification& entry) {
        const engine::NotificationChannel* channel = schedule.channel(entry.channelId);
        if (!ensureNotify(channel ? channel->name : std::string("VK Business Korean"))) {
            say("no notification service");
            return;
        }
        NotifyNotification* n = notify_notification_new(entry.title.c_str(), entry.body.c_str(),
                                                        schedule.icon.empty() ? nullptr : schedule.icon.c_str());
        notify_notification_set_urgency(n, urgencyOf(channel));
        notify_notification_set_hint(n, "desktop-entry", g_variant_new_string("vkbusiness"));
        GError* error = nullptr;
        if (notify_notification_show(n, &error)) {
            gint id = 0;
            // The service assigns the id during show, so it can be read only now. withdrawAll
            // needs it later, perhaps in another run.
            g_object_get(n, "id", &id, nullptr);
            if (id > 0) state_.shownIds.push_back(static_cast<std::uint32_t>(id));
        } else {
            say(std::string("the notification service refused the reminder: ") + (error ? error->message : "?"));
            if (error) g_error_free(error);
        }
        // Frees the local object only; the notification stays on the screen.
        g_object_unref(n);
    }

    void withdrawAll(const engine::ScheduleFile& schedule) {
        const engine::NotificationChannel* channel = schedule.channels.empty() ? nullptr : &schedule.channels.front();
        if (ensureNotify(channel ? channel->name : std::string("VK Business Korean"))) {
            for (std::uint32_t id : state_.shownIds) {
                NotifyNotification* n = notify_notification_new("", nullptr, nullptr);
                g_object_set(n, "id", static_cast<gint>(id), nullptr);
                GError* error = nullptr;
                // One the learner closed already is gone; the service answers that with an error.
                if (!notify_notification_close(n, &error) && error) g_error_free(error);
                g_object_unref(n);
            }
        }
        state_.shownIds.clear();
    }

    void armTimer(const std::optional<std::int64_t>& at) {
        // All zero disarms the timer, so without a next reminder only a file change or a signal
        // wakes the agent. A time already past fires at once, which covers a reminder falling due
        // since step read the clock.
        itimerspec spec{};
        if (at) spec.it_value.tv_sec = static_cast<time_t>(*at);
        // Absolute wall-clock time: a machine that slept past it wakes the agent on resume, and a
        // change of the clock is noticed (the read fails with ECANCELED) and the plan made again.
        timerfd_settime(timer_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &spec, nullptr);
    }

    // Blocks until the timer fires, the schedule changes or a signal arrives.
    bool sleepUntilSomething() {
        pollfd fds[2] = {{inotify_, POLLIN, 0}, {timer_, POLLIN, 0}};
        while (!stopRequested) {
            const int rc = ::poll(fds, 2, -1);
            if (rc < 0) {
                // Goes back to the loop condition, where a stop request ends the wait with false.
                if (errno == EINTR) continue;
                return false;
            }
            bool wake = false;
            if (fds[0].revents & POLLIN) wake = drainInotify() || wake;
            if (fds[1].revents & POLLIN) {
                std::uint64_t expirations = 0;
                // Reading also clears the timer's readiness; without it the next poll would return
                // immediately.
                if (::read(timer_, &expirations, sizeof expirations) < 0 && errno != ECANCELED && errno != EAGAIN)
                    return false;
                wake = true;
            }
            if (wake) return true;
        }
        return false;
    }

    // True when one of the events concerns the schedule file.
    bool drainInotify() {
        // Aligned for the cast to inotify_event below, and large enough for an event with the
        // longest file name.
        alignas(inotify_event) char buffer[4096];
        bool relevant = false;
        // Empties the queue, so a burst of changes leads to one step.
        while (true) {
            const ssize_t n = ::read(inotify_, buffer, sizeof buffer);
            if (n <= 0) break;
            for (char* p = buffer; p < buffer + n;) {
                auto* event = reinterpret_cast<inotify_event*>(p);
                // The agent's own state file lies in the same folder; comparing names keeps its
                // writes from waking the agent.
                if (event->len > 0 && std::strcmp(event->name, engine::ScheduleFile::kFileName) == 0) relevant = true;
                // Records vary in length, and len counts the padding after the name: a 16-byte
                // header with len 16 moves 32 bytes on.
                p += sizeof(inotify_event) + event->len;
            }
        }
        return relevant;
    }

    // Must stay declared before the two paths below, which the constructor builds from it.
    std::filesystem::path storage_;
    std::filesystem::path scheduleFile_;
    std::filesystem::path stateFile_;
    // Loaded once in run, changed by step, post and withdrawAll, and written back at the end of a
    // step that changed it.
    reminder::AgentState state_;
    int lockFd_ = -1;
    int inotify_ = -1;
    int timer_ = -1;
    bool notified_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path storage;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // As the last argument, without a folder after it, --storage falls through to the
        // unknown-argument error.
        if (arg == "--storage" && i + 1 < argc) {
            storage = argv[++i];
        } else if (arg == "--help" || arg == "-h") {
            std::cout << "usage: vkbusiness-reminder --storage DIR\n"
                         "Posts the study reminders VK Business Korean scheduled in DIR/"
                      << engine::ScheduleFile::kFileName << " when they are due.\n";
            return 0;
        } else {
            say("unknown argument " + arg + " (usage: vkbusiness-reminder --storage DIR)");
            return 2;
        }
    }
    if (storage.empty()) {
        say("no storage folder (usage: vkbusiness-reminder --storage DIR)");
        return 2;
    }
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
    return Agent(storage).run();
}
