// The study reminder's costs.
//
// Goal: rebuilding a daily schedule (31 reminders: the next one and the thirty days after it) from
// the settings takes at most 1 ms, in a time zone with clock changes (Europe/Berlin, across the
// spring change), including handing it to the notification service. Goal: the reminder agent idles
// at no measurable CPU between reminders (it sleeps until the next one or a change of its file):
// the counter `agent_cpu_ticks` (user + system clock ticks of the agent over two seconds of idling
// with a reminder a day ahead) must stay 0.
#include <benchmark/benchmark.h>

#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/settings/ReminderSchedule.h"
#include "app/settings/UtilNotification.h"
#include "engine/core/LocalClock.h"
#include "engine/core/LocalTimeZone.h"
#include "engine/platform/HeadlessNotifications.h"
#include "engine/platform/ScheduleFile.h"

extern char** environ;

namespace {

void BM_RebuildDailySchedule(benchmark::State& state) {
    ::setenv("TZ", "Europe/Berlin", 1);
    ::tzset();
    engine::LocalClock clock;
    clock.setFixed(engine::LocalDateTime::make(2027, 3, 20, 10, 0));
    engine::HeadlessNotifications service(clock);
    for (auto _ : state) {
        // What ResetDailyNotification does: cancel, work out the days, resolve each wall time.
        service.cancelAllScheduled();
        service.removeAllShown();
        const ReminderStatus status = reminderStatus(clock.now(), 0, 2, 30);
        const std::vector<engine::LocalDateTime> days =
            reminderDays(status.dtDiffSubmit, false, UtilNotification::loopCnt);
        std::vector<engine::ScheduledNotification> list;
        list.reserve(days.size());
        for (const auto& wall : days) {
            const engine::ResolvedWallTime at = engine::LocalTimeZone::resolve(wall);
            list.push_back(
                {UtilNotification::channelId, UtilNotification::title, UtilNotification::body, at.wall, at.epoch});
        }
        service.schedule(std::move(list));
        benchmark::DoNotOptimize(service.pending().size());
    }
    state.counters["reminders"] = static_cast<double>(service.pending().size());
}
BENCHMARK(BM_RebuildDailySchedule)->Unit(benchmark::kMicrosecond);

long cpuTicks(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; fields >> field; ++i) {
        if (i == 14) utime = std::stol(field);
        if (i == 15) {
            stime = std::stol(field);
            break;
        }
    }
    return utime + stime;
}

void BM_AgentIdle(benchmark::State& state) {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const auto agent = self.parent_path().parent_path() / "app" / "vkbusiness-reminder";
    if (!std::filesystem::exists(agent)) {
        state.SkipWithError("no agent built (libnotify-dev)");
        return;
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "vk_agent_bench_XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    const std::filesystem::path storage = pattern;
    engine::ScheduleFile file;
    const std::int64_t tomorrow = static_cast<std::int64_t>(std::time(nullptr)) + 86400;
    file.entries.push_back({UtilNotification::channelId, UtilNotification::title, UtilNotification::body,
                            engine::LocalTimeZone::wallTimeAt(tomorrow), tomorrow});
    std::string error;
    file.write(storage / engine::ScheduleFile::kFileName, error);

    long ticks = 0;
    for (auto _ : state) {
        std::string path = agent.string(), option = "--storage", folder = storage.string();
        std::vector<char*> argv = {path.data(), option.data(), folder.data(), nullptr};
        pid_t pid = 0;
        if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("the agent did not start");
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(300));  // its start-up is not idling
        const long before = cpuTicks(pid);
        std::this_thread::sleep_for(std::chrono::seconds(2));
        ticks = cpuTicks(pid) - before;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    state.counters["agent_cpu_ticks"] = static_cast<double>(ticks);
    std::filesystem::remove_all(storage, ec);
}
BENCHMARK(BM_AgentIdle)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
