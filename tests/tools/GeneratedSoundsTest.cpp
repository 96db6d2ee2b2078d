// The sounds the build synthesises, read back from the data folder where the screens load them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/content/ContentSet.h"
#include "app/content/SpeechScript.h"
#include "app/layouts/StudySounds.h"
#include "engine/media/MediaLibrary.h"
#include "engine/media/SoundDecoder.h"
#include "tests/engine/support/StepBackend.h"

namespace {

engine::SoundClip load(const char* path) {
    return engine::loadSound(std::filesystem::path(VK_DATA_DIR) / (std::string(path) + ".wav"));
}

double rms(std::span<const std::int16_t> s) {
    double sum = 0;
    for (std::int16_t v : s) sum += double(v) * v;
    return s.empty() ? 0 : std::sqrt(sum / double(s.size()));
}

TEST(GeneratedSounds, VerdictSoundsAreShortAudibleAndDifferent) {
    const engine::SoundClip right = load(kAnswerRightSoundPath);
    const engine::SoundClip wrong = load(kAnswerWrongSoundPath);
    for (const engine::SoundClip* clip : {&right, &wrong}) {
        ASSERT_FALSE(clip->empty()) << "made by the music target";
        EXPECT_EQ(clip->sampleRate(), 22050);
        // Over before the quiz moves on (it waits one second after the verdict).
        EXPECT_GT(clip->lengthSeconds(), 0.3);
        EXPECT_LT(clip->lengthSeconds(), 1.0);
        const auto samples = clip->toInt16();
        EXPECT_GT(rms(samples), 1000.0);
        // Fades out rather than stopping with a click.
        EXPECT_LT(std::abs(samples.back()), 200);
    }
    EXPECT_NE(right.frames(), wrong.frames());
}

TEST(GeneratedSounds, StudyLoopIsLongQuietAndWrapsWithoutAJump) {
    const engine::SoundClip loop = load(kStudyMusicPath);
    ASSERT_FALSE(loop.empty()) << "made by the music target";
    EXPECT_GT(loop.lengthSeconds(), 20.0);
    const auto samples = loop.toInt16();
    const auto loudest = std::ranges::max(samples, {}, [](std::int16_t v) { return std::abs(int(v)); });
    EXPECT_LT(std::abs(int(loudest)), 32767 / 2) << "stays under speech";
    // The step from the last sample to the first is no bigger than steps inside the tune.
    int biggestStep = 0;
    for (std::size_t i = 1; i < samples.size(); ++i)
        biggestStep = std::max(biggestStep, std::abs(samples[i] - samples[i - 1]));
    EXPECT_LE(std::abs(samples.front() - samples.back()), biggestStep);
}

// Every clip the shipped tables name is spoken, and the engine finds it by the resource path the
// screens load (the same lookup as the app's: data folder, path, first known extension).
TEST(GeneratedSounds, EverySpokenClipOfTheShippedTablesLoadsByItsResourcePath) {
    std::vector<TableProblem> problems;
    ProblemSink sink(problems);
    const ContentSet set = LoadContentSet(VK_DATA_DIR, sink);
    const SpeechScript script = CollectSpeech(set);
    for (const SpeechNote& note : script.notes) ADD_FAILURE() << note.text();
    ASSERT_FALSE(script.lines.empty()) << "the shipped tables name no clip";
    const auto engine = engine_test::makeEngine(VK_DATA_DIR);
    engine::MediaLibrary& library = engine::MediaLibrary::of(*engine);
    for (const SpeechLine& line : script.lines) {
        const auto clip = library.loadSound(line.path);
        ASSERT_TRUE(clip) << line.path << " (" << line.source << ") is made by the speech target";
        // Roughly a syllable every 0.1 to 0.6 s, with room for pauses.
        const double units = double(line.text.size()) / 3.0;
        EXPECT_GT(clip->lengthSeconds(), 0.1 * std::max(1.0, units / 4)) << line.path << ": " << line.text;
        EXPECT_LT(clip->lengthSeconds(), 2.0 + 0.6 * units) << line.path << ": " << line.text;
        library.clear();  // hundreds of decoded clips need not stay in memory
    }
}

}  // namespace
