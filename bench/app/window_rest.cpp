// The app's main screens at rest in a real window on a private X server (Xvfb), drawn with the
// renderer the app chooses for this machine (VK_RENDERER overrides it, as in the app):
//
// - BM_WindowRestsOnEveryScreen: a returning learner's app is taken to each main screen by a driver
//   script (one process a screen, all at once, each with its own storage); once the script is
//   done and the screen's decoration has had its time to rest, the process's CPU share over 30 s
//   (goal: at most 1 % of a core on every screen, the study list included). The category screen's
//   resident size and threads are counted too (goal: at most 70 MiB).
// - The study list just opened, from the script's last tap: its clouds and icon move for a few
//   seconds and then rest (no goal; the share over the span shows what the motion costs).
// - The culture player while it plays its recording: the CPU share over 30 s from the start of the
//   play (goal: at most 5 %).
//
// Also counted: how often the picture on the X server changed during the span, looked at five
// times a second (a resting screen: none; the player: its clock and bar move).
//
// The figures and their goals are printed as a table as well as given as counters. Needs Xvfb
// (Debian package xvfb); skipped without it. The sound goes to SDL's dummy driver.
// VK_BENCH_SECONDS sets the measured span (default 30).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/app/ProcessRun.h"
#include "bench/app/ReturningLearner.h"
#include "bench/app/XServerRun.h"
#include "engine/backend/sdl/SdlBackend.h"

// Last: Xlib defines None, Bool and the like as macros.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kStudyList =
    "expect-scene 1\n"
    "tap Canvas/Categories/BtnCategory2\n"
    "expect-scene 2\n";

// A step of the study list and the scene it opens.
std::string step(const char* button, int scene) {
    return std::string(kStudyList) + "tap Canvas/StudiesPanel/StudyListPanel/" + button + "\nexpect-scene " +
           std::to_string(scene) + "\n";
}

struct Screen {
    std::string name;
    std::string script;
    double goalPercent;  // 0: no goal, shown for what it tells
    // Measured from the end of the script at once (something plays, the decoration has yet to
    // rest), not after the rest.
    bool atOnce = false;
};

std::vector<Screen> screens() {
    return {
        {"category", "expect-scene 1\n", 1},
        {"study list", kStudyList, 1},
        // Its clouds and icon move for their few seconds, then rest.
        {"study list opened", kStudyList, 0, true},
        {"word", step("BtnWord", 3), 1},
        {"grammar", step("BtnGrammar", 4), 1},
        {"warm-up quiz", step("BtnPriorLearn", 5), 1},
        {"dialogue", step("BtnScenario", 6), 1},
        {"true/false quiz", step("BtnOX", 7), 1},
        {"final quiz", step("BtnSynthesis", 8), 1},
        {"culture", step("BtnCulture", 9), 1},
        {"culture playing",
         step("BtnCulture", 9) + "tap /BtnsAnswers/Answer2\ntap /BtnConfirm\nexpect-playing 2_1_culture\n", 5, true},
    };
}

int commandCount(const std::string& script) {
    int lines = 0;
    for (char c : script) lines += c == '\n';
    return lines;
}

// One app process driven to its screen; its standard output (a line per command done) comes back
// through a pipe, so the end of its script is seen.
class DrivenApp {
public:
    DrivenApp(const Screen& screen, int index) : screen_(screen) {
        learner_ = std::make_unique<ReturningLearner>("vk_bench_screen_" + std::to_string(index) + "_", 2);
        const fs::path script = learner_->folder() / "screen.txt";
        std::ofstream(script) << screen.script;
        int out[2];
        if (::pipe(out) != 0) return;
        std::vector<std::string> args{appProgram().string(),       "--data",   VK_DATA_DIR,    "--storage",
                                      learner_->folder().string(), "--script", script.string()};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&files, out[1], 1);
        posix_spawn_file_actions_addclose(&files, out[0]);
        posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), environ) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&files);
        ::close(out[1]);
        output_ = out[0];
        ::fcntl(output_, F_SETFL, O_NONBLOCK);
    }
    ~DrivenApp() {
        if (pid_) endApp(pid_);
        if (output_ >= 0) ::close(output_);
    }
    DrivenApp(const DrivenApp&) = delete;
    DrivenApp& operator=(const DrivenApp&) = delete;

    // Reads what the script printed; true once every command has answered.
    bool poll() {
        char buffer[4096];
        for (ssize_t n; output_ >= 0 && (n = ::read(output_, buffer, sizeof buffer)) > 0;) text_.append(buffer, n);
        int lines = 0;
        for (char c : text_) lines += c == '\n';
        if (!done_ && lines >= commandCount(screen_.script)) {
            done_ = true;
            doneAt_ = Clock::now();
            failed_ = text_.find("\"ok\":false") != std::string::npos;
        }
        return done_;
    }
    bool done() const { return done_; }
    bool failed() const { return failed_; }
    Clock::time_point doneAt() const { return doneAt_; }
    pid_t pid() const { return pid_; }
    const Screen& screen() const { return screen_; }
    const std::string& output() const { return text_; }

    ProcSample from, to;
    // What the X server showed of the window during the measured span: looks taken, changes seen.
    Window window = 0;
    std::uint64_t lastLook = 0;
    int looks = 0, changes = 0;

private:
    Screen screen_;
    std::unique_ptr<ReturningLearner> learner_;
    pid_t pid_ = 0;
    int output_ = -1;
    std::string text_;
    bool done_ = false, failed_ = false;
    Clock::time_point doneAt_;
};

int ignoreXError(Display*, XErrorEvent*) { return 0; }

// The shown top-level window of a process (SDL names its process in _NET_WM_PID); 0 if none.
Window windowOf(Display* x, pid_t pid) {
    const Atom pidAtom = XInternAtom(x, "_NET_WM_PID", True);
    if (pidAtom == 0) return 0;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(x, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                               &data) == Success &&
            data) {
            XWindowAttributes attributes;
            if (items == 1 && pid_t(*reinterpret_cast<unsigned long*>(data)) == pid &&
                XGetWindowAttributes(x, children[i], &attributes) && attributes.map_state == IsViewable)
                found = children[i];
            XFree(data);
        }
    }
    if (children) XFree(children);
    return found;
}

std::uint64_t pictureHash(Display* x, Window window) {
    XWindowAttributes attributes;
    if (!window || !XGetWindowAttributes(x, window, &attributes)) return 0;
    XImage* image =
        XGetImage(x, window, 0, 0, unsigned(attributes.width), unsigned(attributes.height), AllPlanes, ZPixmap);
    if (!image) return 0;
    std::uint64_t hash = 1469598103934665603ull;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(image->data);
    const std::size_t size = std::size_t(image->bytes_per_line) * std::size_t(image->height);
    for (std::size_t i = 0; i < size; i += 4)
        hash =
            (hash ^ (std::uint32_t(bytes[i]) | std::uint32_t(bytes[i + 1]) << 8 | std::uint32_t(bytes[i + 2]) << 16)) *
            1099511628211ull;
    XDestroyImage(image);
    return hash;
}

double measuredSeconds() {
    if (const char* value = std::getenv("VK_BENCH_SECONDS"); value && *value) return std::max(1.0, std::atof(value));
    return 30;
}

std::string counterName(std::string name) {
    for (char& c : name)
        if (c == ' ' || c == '/' || c == '-') c = '_';
    return name;
}

void BM_WindowRestsOnEveryScreen(benchmark::State& state) {
    if (!fs::exists("/usr/bin/Xvfb")) {
        state.SkipWithError("Xvfb is not installed (Debian package xvfb)");
        return;
    }
    if (!fs::exists(appProgram())) {
        state.SkipWithError("build vkbusiness first");
        return;
    }
    // Wide enough for every screen's window side by side: a window under another shows nothing.
    static PrivateXServer server("3600x2100x24");
    const std::string& display = server.display();
    if (display.empty()) {
        state.SkipWithError("the private X server did not start");
        return;
    }
    setenv("DISPLAY", display.c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("VK_REMINDER_AUTOSTART", "0", 1);
    Display* x = XOpenDisplay(display.c_str());
    if (!x) {
        state.SkipWithError("the private X server cannot be reached");
        return;
    }
    XSetErrorHandler(ignoreXError);
    const double seconds = measuredSeconds();
    // Past the decoration's rest after the script's last tap, with a margin for the last frames.
    constexpr double kSettleSeconds = 10;
    for (auto _ : state) {
        const std::vector<Screen> list = screens();
        std::vector<std::unique_ptr<DrivenApp>> apps;
        for (std::size_t i = 0; i < list.size(); ++i) apps.push_back(std::make_unique<DrivenApp>(list[i], int(i)));
        // Each process is sampled at the start and the end of its own span.
        const auto start = Clock::now();
        std::size_t finished = 0;
        while (finished < apps.size() && Clock::now() - start < std::chrono::seconds(180)) {
            finished = 0;
            for (auto& app : apps) {
                if (!app->pid()) {
                    ++finished;
                    continue;
                }
                const bool wasDone = app->done();
                app->poll();
                if (!app->done()) continue;
                const double since = std::chrono::duration<double>(Clock::now() - app->doneAt()).count();
                const double begin = app->screen().atOnce ? 0 : kSettleSeconds;
                if (!wasDone && app->screen().atOnce) app->from = sample(app->pid());
                if (since >= begin && app->from.cpuSeconds == 0 && !app->screen().atOnce)
                    app->from = sample(app->pid());
                if (since >= begin && since < begin + seconds) {
                    // The picture is looked at about five times a second.
                    if (!app->window) {
                        app->window = windowOf(x, app->pid());
                        const auto index = std::size_t(&app - apps.data());
                        if (app->window) XMoveWindow(x, app->window, int(index % 6) * 590, int(index / 6) * 1040 + 20);
                        XSync(x, False);
                    }
                    if (app->looks < int((since - begin) * 5)) {
                        const std::uint64_t look = pictureHash(x, app->window);
                        if (app->looks > 0 && look != app->lastLook) ++app->changes;
                        app->lastLook = look;
                        ++app->looks;
                    }
                }
                if (since >= begin + seconds) {
                    if (app->to.cpuSeconds == 0) app->to = sample(app->pid());
                    ++finished;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        std::printf("\n%-18s %14s %8s %10s %8s %16s\n", "screen", "CPU of a core", "goal", "resident", "threads",
                    "picture changes");
        for (auto& app : apps) {
            const std::string name = counterName(app->screen().name);
            if (!app->done() || app->failed() || app->to.cpuSeconds == 0) {
                std::printf("%-18s %14s   (the script did not reach it: %s)\n", app->screen().name.c_str(), "-",
                            app->output()
                                .substr(app->output().rfind('{') == std::string::npos ? 0 : app->output().rfind('{'))
                                .c_str());
                state.counters[name + "_failed"] = 1;
                continue;
            }
            const double percent = (app->to.cpuSeconds - app->from.cpuSeconds) / seconds * 100;
            const std::string goal =
                app->screen().goalPercent > 0 ? "<= " + std::to_string(int(app->screen().goalPercent)) + " %" : "-";
            std::printf("%-18s %12.2f %% %8s %7.1f MiB %8d %9d of %d\n", app->screen().name.c_str(), percent,
                        goal.c_str(), app->to.rssMiB, app->to.threads, app->changes, app->looks);
            state.counters[name + "_picture_changes"] = app->changes;
            state.counters[name + "_cpu_percent"] = percent;
            if (app->screen().name == "category") {
                state.counters["category_rss_MiB"] = app->to.rssMiB;
                state.counters["category_threads"] = app->to.threads;
            }
        }
        std::printf(
            "goals: every screen at rest <= 1 %% of a core, the culture player playing <= 5 %%, the "
            "category screen's resident size <= 70 MiB; renderer %s, %.0f s each\n\n",
            engine::sdl::chooseRenderDriver(false).c_str(), seconds);
        std::fflush(stdout);
    }
    XCloseDisplay(x);
}
BENCHMARK(BM_WindowRestsOnEveryScreen)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
