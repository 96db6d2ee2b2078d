// The build's speech step: what a rebuild costs when a table changed but no clip's text did
// (goal: the whole media step in 1 s or less), and what one spoken clip costs to make.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "app/content/ContentSet.h"
#include "app/content/SpeechScript.h"
#include "tools/media/Espeak.h"
#include "tools/media/OggVorbisWriter.h"
#include "tools/media/SpeechBuild.h"

namespace {

namespace fs = std::filesystem;

std::vector<SpeechLine> shippedLines() {
    std::vector<TableProblem> problems;
    ProblemSink sink(problems);
    return CollectSpeech(LoadContentSet(VK_DATA_DIR, sink)).lines;
}

// Loading the tables, collecting the clips and finding every one current (the clips themselves
// are stand-ins written once before the loop).
void SpeechStepWithNothingToMake(benchmark::State& state) {
    std::random_device random;
    const fs::path folder = fs::temp_directory_path() / ("vk_bench_speech_" + std::to_string(random()));
    const media_tools::SpeechBuildOptions options{4, "bench"};
    auto standIn = [](const SpeechLine& line, std::string&) -> std::optional<std::string> { return line.text; };
    media_tools::buildSpeech(shippedLines(), folder, options, standIn);
    std::size_t made = 0;
    for (auto _ : state) {
        const auto result = media_tools::buildSpeech(shippedLines(), folder, options, standIn);
        made += result.made;
        benchmark::DoNotOptimize(result.clips);
    }
    state.counters["made"] = double(made);
    std::error_code ec;
    fs::remove_all(folder, ec);
}
BENCHMARK(SpeechStepWithNothingToMake)->Unit(benchmark::kMillisecond);

// One dialogue line through espeak-ng and the Vorbis encoder.
void SpeakAndEncodeOneLine(benchmark::State& state) {
    const media_tools::SpeechVoice voice;
    if (!media_tools::speechProgramFound(voice)) {
        state.SkipWithError("espeak-ng is not installed");
        return;
    }
    for (auto _ : state) {
        std::string error;
        const auto pcm = media_tools::speak(voice, "ko", "안녕하세요. 오늘부터 여행팀에서 같이 일하게 됐어요.", error);
        if (!pcm) {
            state.SkipWithError(error.c_str());
            return;
        }
        benchmark::DoNotOptimize(media_tools::encodeOggVorbis({pcm->sampleRate, pcm->channels, pcm->samples}, 0.2f));
    }
}
BENCHMARK(SpeakAndEncodeOneLine)->Unit(benchmark::kMillisecond);

}  // namespace
