// The level of the spoken clips: one loudness, the true peak under the ceiling, no clipped
// sample, the lead-in of silence; and the check that finds a clip outside them.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/media/SoundDecoder.h"
#include "tools/media/OggVorbisWriter.h"
#include "tools/media/SpeechLevels.h"

namespace {

using media_tools::LevelTargets;
constexpr int kRate = 22050;

// Something like a synthesized sentence: `lead` seconds of near silence (a faint hiss under
// the speech threshold), then syllables of a buzzy 140 Hz voice whose peaks reach `peak` of
// full scale, the first one starting softly.
std::vector<std::int16_t> sentence(double lead, double peak, int syllables = 6) {
    std::vector<std::int16_t> out;
    for (int i = 0; i < static_cast<int>(lead * kRate); ++i)
        out.push_back(static_cast<std::int16_t>((i * 7919) % 7 - 3));
    for (int s = 0; s < syllables; ++s) {
        const int length = kRate / 4;
        for (int i = 0; i < length; ++i) {
            const double t = double(i) / kRate;
            const double envelope = std::sin(std::numbers::pi * i / length);
            double v = 0;
            for (int h = 1; h <= 12; ++h) v += std::sin(2 * std::numbers::pi * 140 * h * t) / h;
            out.push_back(static_cast<std::int16_t>(std::clamp(v / 1.9 * envelope * peak, -1.0, 1.0) * 32767));
        }
        for (int i = 0; i < kRate / 20; ++i) out.push_back(0);  // a gap between syllables
    }
    return out;
}

TEST(SpeechLevels, AnyInputComesOutAtTheTargetsWithTheLeadIn) {
    const LevelTargets targets;
    struct Case {
        const char* what;
        double lead, peak;
    };
    for (const Case c :
         {Case{"quiet, long lead", 0.6, 0.03}, Case{"clipped, no lead", 0.0, 1.4}, Case{"ordinary", 0.05, 0.5}}) {
        const auto out = media_tools::levelSpeech(sentence(c.lead, c.peak), kRate, targets);
        ASSERT_FALSE(out.empty()) << c.what;
        const auto levels = media_tools::measureLevels(out, kRate, 1, targets);
        ASSERT_TRUE(levels) << c.what;
        EXPECT_NEAR(levels->loudness, targets.loudness, 0.2) << c.what;
        EXPECT_LE(levels->truePeak, targets.truePeakCeiling) << c.what;
        EXPECT_EQ(levels->clippedSamples, 0u) << c.what;
        EXPECT_NEAR(levels->leadSeconds, targets.leadSeconds, 1.0 / kRate) << c.what;
        EXPECT_TRUE(media_tools::levelFaults(*levels, targets).empty()) << c.what;
    }
    EXPECT_TRUE(media_tools::levelSpeech(std::vector<std::int16_t>(kRate, 0), kRate, targets).empty());
}

TEST(SpeechLevels, StayWithinTheTargetsThroughTheVorbisEncoder) {
    const LevelTargets targets;
    const auto out = media_tools::levelSpeech(sentence(0.2, 0.8, 20), kRate, targets);
    const std::string ogg = media_tools::encodeOggVorbis({kRate, 1, out}, 0.0f);
    const auto clip = engine::decodeOggVorbis({reinterpret_cast<const std::uint8_t*>(ogg.data()), ogg.size()}, "t");
    const auto levels = media_tools::measureLevels(clip.int16Samples(), clip.sampleRate(), 1, targets);
    ASSERT_TRUE(levels);
    EXPECT_TRUE(media_tools::levelFaults(*levels, targets).empty())
        << levels->loudness << " LUFS, " << levels->truePeak << " dBFS, " << levels->leadSeconds << " s";
}

TEST(SpeechLevels, TheCheckNamesEveryFault) {
    const LevelTargets targets;
    const auto raw = sentence(0.0, 1.4);
    const auto levels = media_tools::measureLevels(raw, kRate, 1, targets);
    ASSERT_TRUE(levels);
    EXPECT_GT(levels->clippedSamples, 0u);
    EXPECT_GT(levels->truePeak, 0.0);
    const auto faults = media_tools::levelFaults(*levels, targets);
    ASSERT_EQ(faults.size(), 4u);
    EXPECT_NE(faults[0].find("loudness"), std::string::npos) << faults[0];
    EXPECT_NE(faults[1].find("true peak"), std::string::npos) << faults[1];
    EXPECT_NE(faults[2].find("clipped"), std::string::npos) << faults[2];
    EXPECT_NE(faults[3].find("ms of silence, not 150 ± 20"), std::string::npos) << faults[3];
}

}  // namespace
