// The real window under a private X server (Xvfb, started here), as a learner meets it:
//
// - BM_WindowOpens: a fresh learner's `vkbusiness` from exec to the map of its window and to the
//   first frame of the start screen seen on the X server (the window's pixels read back every
//   millisecond or so until they hold still for 1.5 s; the picture they hold still at is the start
//   screen). Counted as well: top-level windows made and mapped (goal: one each) and frames seen
//   before the start screen (goal: none, so no black or white window either). Medians of the runs.
// - BM_WindowRestsOnTheCategoryScreen: a returning learner on the category screen, once it holds
//   still: the main thread's voluntary context switches (its wake-ups) over 10 s, from
//   /proc/<pid>/task/<pid>/status (goal: 0/s), the process's CPU share, resident size and threads.
//
// Needs Xvfb (Debian package xvfb); skipped without it. The sound goes to SDL's dummy driver.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/app/ProcessRun.h"
#include "bench/app/ReturningLearner.h"
#include "bench/app/XServerRun.h"

// Last: Xlib defines None, Bool and the like as macros.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

pid_t spawnApp(const fs::path& storage) {
    const fs::path program = appProgram();
    std::vector<std::string> args{program.string(), "--data", VK_DATA_DIR, "--storage", storage.string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], &files, nullptr, argv.data(), environ) != 0) child = 0;
    posix_spawn_file_actions_destroy(&files);
    return child;
}

struct Seen {
    double atMs = 0;
    std::uint64_t hash = 0;
    bool uniform = false;
    std::uint32_t firstPixel = 0;
};

struct Opening {
    bool ok = false;
    Window window = 0;
    int width = 0, height = 0;
    double mapMs = 0, startScreenMs = 0;
    int windowsMade = 0, windowsMapped = 0, framesBefore = 0, blankBefore = 0;
};

// Watches one start from exec until the window's picture has held still for `settleMs`.
Opening watchOpening(Display* x, pid_t& child, const fs::path& storage, double settleMs) {
    Opening result;
    const Window root = DefaultRootWindow(x);
    XSelectInput(x, root, SubstructureNotifyMask);
    XSync(x, True);
    const auto start = Clock::now();
    child = spawnApp(storage);
    if (!child) return result;
    Window shown = 0;
    int width = 0, height = 0;
    std::vector<Seen> seen;
    while (msSince(start) < 10000) {
        while (XPending(x)) {
            XEvent event;
            XNextEvent(x, &event);
            if (event.type == CreateNotify && event.xcreatewindow.parent == root) ++result.windowsMade;
            if (event.type == MapNotify && event.xmap.event == root && !event.xmap.override_redirect) {
                ++result.windowsMapped;
                if (!shown) result.mapMs = msSince(start);
                shown = event.xmap.window;
                XWindowAttributes attributes;
                XGetWindowAttributes(x, shown, &attributes);
                width = attributes.width;
                height = attributes.height;
            }
            if (event.type == DestroyNotify && event.xdestroywindow.window == shown) shown = 0;
        }
        if (!shown) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            continue;
        }
        XImage* image = XGetImage(x, shown, 0, 0, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
        const double at = msSince(start);
        if (!image) continue;
        std::uint64_t hash = 1469598103934665603ull;
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(image->data);
        const std::size_t size = std::size_t(image->bytes_per_line) * std::size_t(image->height);
        bool uniform = true;
        for (std::size_t i = 0; i < size; i += 4) {
            const std::uint32_t pixel =
                std::uint32_t(bytes[i]) | std::uint32_t(bytes[i + 1]) << 8 | std::uint32_t(bytes[i + 2]) << 16;
            hash = (hash ^ pixel) * 1099511628211ull;
            if (uniform && i >= 4 && std::memcmp(bytes + i, bytes, 3) != 0) uniform = false;
        }
        const std::uint32_t firstPixel =
            size >= 4 ? std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 : 0;
        XDestroyImage(image);
        if (seen.empty() || seen.back().hash != hash) seen.push_back({at, hash, uniform, firstPixel});
        if (at - seen.back().atMs >= settleMs) break;
    }
    if (seen.empty()) return result;
    const std::uint64_t final = seen.back().hash;
    std::size_t first = seen.size() - 1;
    while (first > 0 && seen[first - 1].hash == final) --first;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        if (seen[i].hash == final) break;
        ++result.framesBefore;
        if (seen[i].uniform) ++result.blankBefore;
    }
    result.startScreenMs = seen[first].atMs;
    result.window = shown;
    result.width = width;
    result.height = height;
    // VK_BENCH_FRAMES=1 lists what the X server showed, for a look at what came before.
    if (const char* list = std::getenv("VK_BENCH_FRAMES"); list && *list == '1')
        for (const Seen& frame : seen)
            std::fprintf(stderr, "  %8.1f ms  %s  first pixel %06x%s\n", frame.atMs,
                         frame.uniform ? "uniform" : "picture", frame.firstPixel,
                         frame.hash == final ? "  (the start screen)" : "");
    result.ok = true;
    return result;
}

// A window that goes between its map and a read-back (a throwaway window) is not an error of the
// benchmark: the read-back just finds nothing.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

Display* openServer(benchmark::State& state) {
    if (!fs::exists("/usr/bin/Xvfb")) {
        state.SkipWithError("Xvfb is not installed (Debian package xvfb)");
        return nullptr;
    }
    if (!fs::exists(appProgram())) {
        state.SkipWithError("build vkbusiness first");
        return nullptr;
    }
    const std::string& display = xServer().display();
    Display* x = display.empty() ? nullptr : XOpenDisplay(display.c_str());
    if (!x) {
        state.SkipWithError("the private X server did not start");
        return nullptr;
    }
    XSetErrorHandler(ignoreXError);
    setenv("DISPLAY", display.c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("VK_REMINDER_AUTOSTART", "0", 1);
    return x;
}

void BM_WindowOpens(benchmark::State& state) {
    Display* x = openServer(state);
    if (!x) return;
    std::vector<double> maps, firsts;
    int made = 0, mapped = 0, before = 0, blank = 0, runs = 0;
    for (auto _ : state) {
        char pattern[] = "/tmp/vk_bench_open_XXXXXX";
        if (!::mkdtemp(pattern)) break;
        const fs::path storage = pattern;
        pid_t child = 0;
        const Opening opening = watchOpening(x, child, storage, 1500);
        if (child) endApp(child);
        std::error_code ec;
        fs::remove_all(storage, ec);
        if (!opening.ok) {
            state.SkipWithError("the window did not show");
            break;
        }
        maps.push_back(opening.mapMs);
        firsts.push_back(opening.startScreenMs);
        made = std::max(made, opening.windowsMade);
        mapped = std::max(mapped, opening.windowsMapped);
        before += opening.framesBefore;
        blank += opening.blankBefore;
        ++runs;
    }
    state.counters["map_ms"] = median(maps);
    state.counters["start_screen_ms"] = median(firsts);
    state.counters["after_map_ms"] = median(firsts) - median(maps);
    state.counters["windows_made_max"] = made;
    state.counters["windows_mapped_max"] = mapped;
    state.counters["frames_before_start_screen"] = before;
    state.counters["blank_frames_before"] = blank;
    state.counters["runs"] = runs;
    XCloseDisplay(x);
}
BENCHMARK(BM_WindowOpens)->Unit(benchmark::kMillisecond)->Iterations(7)->UseRealTime();

void BM_WindowRestsOnTheCategoryScreen(benchmark::State& state) {
    Display* x = openServer(state);
    if (!x) return;
    ReturningLearner learner("vk_bench_rest_", 2);
    for (auto _ : state) {
        learner.write();
        pid_t child = 0;
        const Opening opening = watchOpening(x, child, learner.folder(), 1500);
        if (!opening.ok || !child) {
            if (child) endApp(child);
            state.SkipWithError("the window did not show");
            break;
        }
        constexpr double kSeconds = 10;
        const ProcSample from = sample(child);
        std::this_thread::sleep_for(std::chrono::duration<double>(kSeconds));
        const ProcSample to = sample(child);
        endApp(child);
        state.counters["main_wakeups_per_s"] = double(to.voluntary - from.voluntary) / kSeconds;
        state.counters["main_preempted_per_s"] = double(to.involuntary - from.involuntary) / kSeconds;
        state.counters["cpu_percent"] = (to.cpuSeconds - from.cpuSeconds) / kSeconds * 100;
        state.counters["rss_MiB"] = to.rssMiB;
        state.counters["threads"] = to.threads;
    }
    XCloseDisplay(x);
}
BENCHMARK(BM_WindowRestsOnTheCategoryScreen)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

std::uint64_t pictureHash(Display* x, Window window, int width, int height) {
    XImage* image = XGetImage(x, window, 0, 0, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    if (!image) return 0;
    std::uint64_t hash = 1469598103934665603ull;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(image->data);
    const std::size_t size = std::size_t(image->bytes_per_line) * std::size_t(image->height);
    for (std::size_t i = 0; i < size; i += 4)
        hash = (hash ^ (std::uint32_t(bytes[i]) | std::uint32_t(bytes[i + 1]) << 8)) * 1099511628211ull;
    XDestroyImage(image);
    return hash;
}

// SDL takes a button's place from the last motion, so the pointer moves there first.
void sendMotion(Display* x, Window window, int px, int py) {
    XEvent event{};
    event.type = MotionNotify;
    event.xmotion.display = x;
    event.xmotion.window = window;
    event.xmotion.root = DefaultRootWindow(x);
    event.xmotion.x = px;
    event.xmotion.y = py;
    event.xmotion.same_screen = True;
    event.xmotion.time = CurrentTime;
    XSendEvent(x, window, True, PointerMotionMask, &event);
    XFlush(x);
}

void sendButton(Display* x, Window window, bool press, int px, int py) {
    XEvent event{};
    event.type = press ? ButtonPress : ButtonRelease;
    event.xbutton.display = x;
    event.xbutton.window = window;
    event.xbutton.root = DefaultRootWindow(x);
    event.xbutton.x = px;
    event.xbutton.y = py;
    event.xbutton.button = Button1;
    event.xbutton.same_screen = True;
    event.xbutton.time = CurrentTime;
    if (!press) event.xbutton.state = Button1Mask;
    XSendEvent(x, window, True, press ? ButtonPressMask : ButtonReleaseMask, &event);
    XFlush(x);
}

// A returning learner taps the first category (its picture, a third of the way across and a
// quarter of the way down) with a 30 ms press; measured from the release to the first changed
// picture the X server holds.
void BM_WindowClickToChangedFrame(benchmark::State& state) {
    Display* x = openServer(state);
    if (!x) return;
    ReturningLearner learner("vk_bench_click_", 2);
    std::vector<double> reactions;
    for (auto _ : state) {
        learner.write();
        pid_t child = 0;
        const Opening opening = watchOpening(x, child, learner.folder(), 1500);
        if (!opening.ok || !child) {
            if (child) endApp(child);
            state.SkipWithError("the window did not show");
            break;
        }
        const int px = opening.width * 142 / 540, py = opening.height * 260 / 960;
        const std::uint64_t before = pictureHash(x, opening.window, opening.width, opening.height);
        sendMotion(x, opening.window, px, py);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        sendButton(x, opening.window, true, px, py);
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        // What the press itself shows (a pressed look) is not the reaction being measured.
        const std::uint64_t pressed = pictureHash(x, opening.window, opening.width, opening.height);
        const auto released = Clock::now();
        sendButton(x, opening.window, false, px, py);
        double reaction = -1;
        while (msSince(released) < 2000) {
            const std::uint64_t now = pictureHash(x, opening.window, opening.width, opening.height);
            if (now != before && now != pressed) {
                reaction = msSince(released);
                break;
            }
        }
        endApp(child);
        if (reaction < 0) {
            state.SkipWithError("the click changed nothing");
            break;
        }
        reactions.push_back(reaction);
    }
    state.counters["release_to_changed_frame_ms"] = median(reactions);
    state.counters["slowest_ms"] = reactions.empty() ? 0 : *std::max_element(reactions.begin(), reactions.end());
    XCloseDisplay(x);
}
BENCHMARK(BM_WindowClickToChangedFrame)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
