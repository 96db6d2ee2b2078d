// CPU used by an idle app in the window backend: the engine runs frames on an offscreen window
// whose draw list never changes, for a few seconds; process CPU time (getrusage) over wall time
// is the share of one core, which an idle minute scales from. Goal: under 1 %.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Engine.h"

namespace {

using namespace engine;

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void BM_IdleCpuShare(benchmark::State& state) {
    DrawList list;
    DrawCommand panel;
    panel.rect = {0, 0, 1080, 400};
    panel.color = Color{0.2f, 0.4f, 0.8f, 1};
    list.commands.push_back(panel);
    sdl::SdlBackendConfig config;
    config.offscreen = true;
    config.drawList = [&list](Engine&) { return &list; };
    std::string error;
    auto backend = sdl::SdlBackend::create(std::move(config), error);
    if (!backend) {
        state.SkipWithError(error.c_str());
        return;
    }
    Engine engine(EngineConfig{}, std::move(backend));
    engine.runFrames(3);  // first picture drawn, loop settled

    const double seconds = double(state.range(0));
    double share = 0;
    std::uint64_t frames = 0;
    for (auto _ : state) {
        const auto wallStart = std::chrono::steady_clock::now();
        const double cpuStart = cpuSeconds();
        const std::uint64_t frameStart = engine.time().frameCount();
        engine.runFor(seconds);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        share = (cpuSeconds() - cpuStart) / wall;
        frames = engine.time().frameCount() - frameStart;
    }
    state.counters["cpu_percent"] = share * 100;
    state.counters["cpu_seconds_per_idle_minute"] = share * 60;
    state.counters["frames_per_second"] = double(frames) / seconds;
}

BENCHMARK(BM_IdleCpuShare)->Arg(3)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
