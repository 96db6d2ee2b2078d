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

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/layouts/Scenes.h"
#include "app/navigation/Navigation.h"
#include "app/navigation/Scene.h"
#include "app/state/AppMeta.h"
#include "app/state/Auth.h"
#include "app/state/GlobalState.h"
#include "app/state/Progress.h"
#include "app/state/RecordStore.h"
#include "app/state/UtilLocalStorage.h"
#include "bench/app/ProcessRun.h"
#include "bench/app/ReturningLearner.h"
#include "bench/app/SceneSettle.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneTree.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiInstall.h"

namespace {

namespace fs = std::filesystem;

struct Running {
    std::unique_ptr<engine::text::FontLibrary> fonts;
    std::unique_ptr<RecordStore> store;  // outlives the engine
    std::unique_ptr<engine::Engine> engine;
};

void BM_StartToCategoryInProcess(benchmark::State& state) {
    ReturningLearner learner("vk_bench_startup_", 2);
    engine::Log::setConsoleLevel(engine::LogLevel::Warning);
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        apptest::resetAppState();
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
        run.store = std::make_unique<RecordStore>(learner.folder());
        run.engine = std::make_unique<engine::Engine>(engine::EngineConfig{VK_DATA_DIR},
                                                      std::make_unique<engine::HeadlessBackend>());
        engine::ui::install(*run.engine, *run.fonts);
        registerScenes(*run.engine);
        run.engine->scenes().loadScene(0);
        frames = showSceneUntilStill(*run.engine, 1);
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
    apptest::resetAppState();
    state.counters["frames"] = frames;
}
BENCHMARK(BM_StartToCategoryInProcess)->Unit(benchmark::kMillisecond)->MinTime(1.0);

fs::path programPath() {
    if (const char* given = std::getenv("VKBUSINESS_BINARY")) return given;
    return benchBuildFolder() / "app" / "vkbusiness";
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

    const std::vector<std::string> args{program.string(), "--headless",   "--data",
                                        VK_DATA_DIR,      "--storage",    learner.folder().string(),
                                        "--script",       script.string()};
    for (auto _ : state) {
        if (!runProcess(args).ok) {
            state.SkipWithError("the program did not reach the category screen (exit code not 0)");
            break;
        }
    }
}
BENCHMARK(BM_StartToCategoryAsProcess)->Unit(benchmark::kMillisecond)->MinTime(1.0)->UseRealTime();

}  // namespace
