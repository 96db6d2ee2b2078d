// The whole process, as a learner starts it, against the floor program (bench/floor): a returning
// learner's first category-screen frame offscreen (`vkbusiness --offscreen` with the script
// `expect-scene 1`, software renderer, default window) beside a program that only opens SDL
// offscreen, loads the font and draws one Korean line. Goals: the app within 1.3 times the floor,
// and a peak resident size of 25 MiB or less (printed with the figures). VK_BENCH_PROGRAM runs
// another build's app, for figures before and after a change. Both run in the same benchmark run, alternately, so
// the machine's load falls on both alike.
//
// Also the 20-cycle category -> study list -> back script offscreen, whose wall time should be
// within 1.3 times its CPU time: scripted runs do not sleep.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/app/ProcessRun.h"
#include "bench/app/ReturningLearner.h"

namespace {

namespace fs = std::filesystem;

void BM_FirstCategoryFrameAgainstTheFloor(benchmark::State& state) {
    const fs::path program = appProgram();
    const fs::path floor = benchBuildFolder() / "bench" / "floor_program";
    if (!fs::exists(program) || !fs::exists(floor)) {
        state.SkipWithError("build vkbusiness and floor_program first");
        return;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ReturningLearner learner("vk_bench_window_", 2);
    const fs::path script = learner.folder() / "up.txt";
    // The category screen is drawn once it has built itself, a few frames after it is active.
    std::ofstream(script) << "expect-scene 1\nframes 4\n";
    double appWall = 0, floorWall = 0, appPeak = 0, floorPeak = 0;
    int runs = 0;
    for (auto _ : state) {
        ProcessRun app = runProcess({program.string(), "--offscreen", "--data", VK_DATA_DIR, "--storage",
                                     learner.folder().string(), "--script", script.string()});
        ProcessRun base = runProcess({floor.string()});
        if (!app.ok || !base.ok) {
            state.SkipWithError("a program failed (exit code not 0)");
            return;
        }
        appWall += app.wallMs;
        floorWall += base.wallMs;
        appPeak = std::max(appPeak, app.peakMiB);
        floorPeak = std::max(floorPeak, base.peakMiB);
        ++runs;
    }
    state.counters["app_ms"] = appWall / runs;
    state.counters["floor_ms"] = floorWall / runs;
    state.counters["ratio"] = appWall / floorWall;
    state.counters["app_peak_MiB"] = appPeak;
    state.counters["floor_peak_MiB"] = floorPeak;
    std::printf(
        "\nfirst category frame: app %.1f ms, floor %.1f ms: %.2f x (goal: 1.3 x or less); app peak %.1f MiB "
        "(goal: 25 MiB or less), floor peak %.1f MiB\n\n",
        appWall / runs, floorWall / runs, appWall / floorWall, appPeak, floorPeak);
}
BENCHMARK(BM_FirstCategoryFrameAgainstTheFloor)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

void BM_TwentyCyclesScriptOffscreen(benchmark::State& state) {
    const fs::path program = benchBuildFolder() / "app" / "vkbusiness";
    if (!fs::exists(program)) {
        state.SkipWithError("build vkbusiness first");
        return;
    }
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ReturningLearner learner("vk_bench_cycles_", 2);
    const fs::path script = learner.folder() / "cycles.txt";
    {
        std::ofstream out(script);
        out << "expect-scene 1\n";
        for (int i = 0; i < 20; ++i)
            out << "tap Canvas/Categories/BtnCategory1\nexpect-scene 2\nback\nexpect-scene 1\n";
    }
    double wall = 0, cpu = 0;
    int runs = 0;
    for (auto _ : state) {
        ProcessRun run = runProcess({program.string(), "--offscreen", "--data", VK_DATA_DIR, "--storage",
                                     learner.folder().string(), "--script", script.string()});
        if (!run.ok) {
            state.SkipWithError("the cycle script failed (exit code not 0)");
            return;
        }
        wall += run.wallMs;
        cpu += run.cpuMs;
        ++runs;
    }
    state.counters["wall_ms"] = wall / runs;
    state.counters["cpu_ms"] = cpu / runs;
    state.counters["wall_per_cpu"] = wall / cpu;
}
BENCHMARK(BM_TwentyCyclesScriptOffscreen)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
