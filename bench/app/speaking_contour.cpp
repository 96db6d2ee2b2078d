// Shadowing practice's analysis and drawing. Goals: the pitch contour of a 10 s take (aubio's
// YIN over 1,000 frames, with the voicing and smoothing) within 20 ms; drawing the two contours
// of 10 s sentences (the draw commands of the practice panel's melody view) within 1 ms. The
// alignment of two such contours, which runs once per take beside the contour, is measured too.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/speaking/ContourAlignment.h"
#include "app/speaking/ContourLines.h"
#include "app/speaking/ContourView.h"
#include "app/speaking/PitchContour.h"
#include "app/speaking/TakeRecorder.h"
#include "engine/media/TempoStretch.h"
#include "tests/app/speaking/SpeechFixtures.h"

namespace {

// Ten seconds of speech-like sound at the recorder's rate: the test sentence over and over.
engine::SoundClip tenSeconds(int rate) {
    std::vector<speaking_test::Syllable> syllables;
    double seconds = 0;
    while (seconds < 10) {
        for (const auto& s : speaking_test::sentence()) {
            syllables.push_back(s);
            seconds += s.seconds + s.pauseAfter;
        }
        syllables.back().pauseAfter = 0.3;
        seconds += 0.3;
    }
    std::vector<float> samples = speaking_test::buzz(syllables, rate);
    samples.resize(static_cast<std::size_t>(10 * rate));
    return engine::SoundClip("take", rate, 1, std::move(samples));
}

void BM_ContourOfATenSecondTake(benchmark::State& state) {
    const engine::SoundClip take = tenSeconds(TakeRecorder::kSampleRate);
    for (auto _ : state) {
        PitchContour contour = measurePitch(take);
        benchmark::DoNotOptimize(contour.hz.data());
    }
    state.counters["frames"] = static_cast<double>(measurePitch(take).size());
}
BENCHMARK(BM_ContourOfATenSecondTake)->Unit(benchmark::kMillisecond);

void BM_AlignTwoTenSecondContours(benchmark::State& state) {
    const engine::SoundClip clip = tenSeconds(TakeRecorder::kSampleRate);
    const PitchContour model = measurePitch(clip);
    const PitchContour take = measurePitch(engine::stretchTempo(clip, 0.9));
    for (auto _ : state) {
        ContourAlignment alignment = alignContours(model, take);
        benchmark::DoNotOptimize(alignment.path.data());
    }
}
BENCHMARK(BM_AlignTwoTenSecondContours)->Unit(benchmark::kMillisecond);

void BM_DrawTheTwoContours(benchmark::State& state) {
    const engine::SoundClip clip = tenSeconds(TakeRecorder::kSampleRate);
    const PitchContour model = measurePitch(clip);
    const PitchContour take = measurePitch(engine::stretchTempo(clip, 0.9));
    const ContourLines lines = makeContourLines(model, take, alignContours(model, take));
    // The melody view's rectangle in the practice panel, canvas units; its two lines as the
    // view's draw makes them.
    const engine::Rect world{84, 1000, 912, 282};
    std::vector<engine::DrawCommand> out;
    for (auto _ : state) {
        out.clear();
        drawContourLine(out, lines.model, world, engine::Color{0.6f, 0.64f, 0.69f, 1});
        drawContourLine(out, lines.take, world, engine::Color{0.16f, 0.59f, 1, 1});
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["commands"] = static_cast<double>(out.size());
}
BENCHMARK(BM_DrawTheTwoContours)->Unit(benchmark::kMicrosecond);

}  // namespace
