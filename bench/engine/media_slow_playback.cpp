// Slow playback's cost: a 40 s culture recording stretched to 0.75x with its pitch kept, as
// the player does when the learner turns slow playback on. The figure that matters is the share
// of one core it takes over the time the slowed clip plays (53.3 s): counter "core_percent".
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>

#include "engine/media/SoundDecoder.h"
#include "engine/media/TempoStretch.h"

using namespace engine;

namespace {

// The longest culture clip the build made, repeated to 40 s; a voiced buzz where none is built.
const SoundClip& fortySeconds() {
    static const SoundClip clip = [] {
        std::vector<std::int16_t> source;
        int rate = 22050;
        const std::filesystem::path folder = std::filesystem::path(VK_DATA_DIR) / "Sounds" / "CulturePeek";
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
            SoundClip c = loadSound(entry.path());
            if (c.channels() == 1 && c.int16Samples().size() > source.size()) {
                source.assign(c.int16Samples().begin(), c.int16Samples().end());
                rate = c.sampleRate();
            }
        }
        if (source.empty())
            for (int i = 0; i < rate; ++i) source.push_back(static_cast<std::int16_t>((i % 157) * 150 - 11000));
        std::vector<std::int16_t> samples(static_cast<std::size_t>(40 * rate));
        for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = source[i % source.size()];
        return SoundClip("culture", rate, 1, std::move(samples));
    }();
    return clip;
}

void BM_SlowFortySecondClip(benchmark::State& state) {
    const SoundClip& clip = fortySeconds();
    double seconds = 0;
    const std::clock_t start = std::clock();
    for (auto _ : state) {
        SoundClip slow = stretchTempo(clip, 0.75);
        seconds = slow.lengthSeconds();
        benchmark::DoNotOptimize(slow);
    }
    const double cpu = double(std::clock() - start) / CLOCKS_PER_SEC / static_cast<double>(state.iterations());
    state.counters["slowed_seconds"] = seconds;
    state.counters["core_percent"] = 100.0 * cpu / seconds;
}
BENCHMARK(BM_SlowFortySecondClip)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
