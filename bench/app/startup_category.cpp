// From process start to an interactive category screen for a returning learner, headless, with the
// full course skeleton of data/ (goal: 30 ms or less in a release build).
//
// In process: the steps the program takes (storage folder and log file, fonts, headless backend,
// engine, UI, scenes and templates, scene 0) and the frames until the start screen has read the
// learner's records, the category screen is active and has stopped building and laying itself
// out. Every run starts from an empty global state, as a new process does.
//
// As a process: the wall time of `vkbusiness --headless` running the one-line script
// `expect-scene 1` against a storage folder with the same learner, fork and exec included. The
// program is looked for beside this benchmark's build folder (app/vkbusiness), or at
// $VKBUSINESS_BINARY.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/layouts/Scenes.h"
#include "bench/app/ReturningLearner.h"
#include "app/navigation/Navigation.h"
#include "app/navigation/Scene.h"
#include "app/state/AppMeta.h"
#include "app/state/Auth.h"
#include "app/state/GlobalState.h"
#include "app/state/Progress.h"
#include "app/state/RecordStore.h"
#include "app/state/UtilLocalStorage.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneTree.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiInstall.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Everything of a fresh process that later runs would otherwise inherit.
void forgetTheLastRun() {
    GlobalState::Clear();
    Scene::HISTORY.clear();
    Navigation::NAVHISTORY().clear();
}

struct Running {
    std::unique_ptr<engine::text::FontLibrary> fonts;
    std::unique_ptr<engine::Engine> engine;
};

// The screen is up once it is the category screen and a frame passes in which it makes no new
// nodes, moves none and lays nothing out.
int runUntilCategoryIsUp(engine::Engine& engine) {
    auto* layout = engine.findService<engine::ui::LayoutRebuilder>();
    auto mark = [&] {
        return std::tuple(engine.scenes().nodeCount(), engine.scenes().structureRevision(), layout->rebuildCount());
    };
    int frames = 0;
    while (engine.scenes().activeSceneNumber() != 1 && frames < 600) {
        engine.runFrame();
        ++frames;
    }
    for (auto before = mark(); frames < 600; ++frames) {
        engine.runFrame();
        auto now = mark();
        if (now == before) break;
        before = now;
    }
    return frames + 1;
}

void BM_StartToCategoryInProcess(benchmark::State& state) {
    ReturningLearner learner("vk_bench_startup_", 2);
    engine::Log::setConsoleLevel(engine::LogLevel::Warning);
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        forgetTheLastRun();
        state.ResumeTiming();

        fs::create_directories(learner.folder());
        engine::Log::setFile(learner.folder() / "vkbusiness.log");
        Running run;
        run.fonts = engine::text::FontLibrary::open(engine::text::FontLibrary::defaultRegularPath(),
                                                    engine::text::FontLibrary::defaultBoldPath());
        if (!run.fonts) {
            state.SkipWithError("no fonts (Debian package fonts-noto-cjk)");
            return;
        }
        run.engine = std::make_unique<engine::Engine>(engine::EngineConfig{VK_DATA_DIR},
                                                      std::make_unique<engine::HeadlessBackend>());
        run.engine->addService<RecordStore>(learner.folder());
        engine::ui::install(*run.engine, *run.fonts);
        registerScenes(*run.engine);
        run.engine->scenes().loadScene(0);
        frames = runUntilCategoryIsUp(*run.engine);
        if (run.engine->scenes().activeSceneNumber() != 1) {
            state.SkipWithError("the start screen did not go on to the category screen");
            return;
        }

        // A process ends here; tearing the engine down is not part of the start.
        state.PauseTiming();
        run.engine.reset();
        run.fonts.reset();
        state.ResumeTiming();
    }
    engine::Log::setFile({});
    forgetTheLastRun();
    state.counters["frames"] = frames;
}
BENCHMARK(BM_StartToCategoryInProcess)->Unit(benchmark::kMillisecond)->MinTime(1.0);

fs::path programPath() {
    if (const char* given = std::getenv("VKBUSINESS_BINARY")) return given;
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    // build/<name>/bench/bench_startup_category -> build/<name>/app/vkbusiness
    return self.parent_path().parent_path() / "app" / "vkbusiness";
}

void BM_StartToCategoryAsProcess(benchmark::State& state) {
    const fs::path program = programPath();
    if (!fs::exists(program)) {
        state.SkipWithError(("build the vkbusiness program first: no " + program.string()).c_str());
        return;
    }
    ReturningLearner learner("vk_bench_startup_", 2);
    const fs::path script = learner.folder() / "up.txt";
    std::ofstream(script) << "expect-scene 1\n";

    std::vector<std::string> args{program.string(), "--headless", "--data",    VK_DATA_DIR,
                                  "--storage",      learner.folder().string(), "--script", script.string()};
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);

    for (auto _ : state) {
        pid_t child = 0;
        if (posix_spawn(&child, argv[0], &files, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("cannot start the program");
            break;
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the program did not reach the category screen (exit code not 0)");
            break;
        }
    }
    posix_spawn_file_actions_destroy(&files);
}
BENCHMARK(BM_StartToCategoryAsProcess)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

} // namespace
