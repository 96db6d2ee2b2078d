// Slow playback: a clip at 0.75x lasts 4/3 as long and keeps its pitch; the player counts its
// time on the slowed timeline and keeps the place in the recording when the speed changes.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/media/AudioPlayer.h"
#include "engine/media/AudioService.h"
#include "engine/media/HeadlessAudioOutput.h"
#include "engine/media/TempoStretch.h"
#include "tests/engine/support/StepBackend.h"

using namespace engine;
using namespace engine_test;

namespace {

SoundClip tone(double hz, double seconds, int rate = 22050, int channels = 1) {
    const auto frames = static_cast<std::size_t>(seconds * rate);
    std::vector<std::int16_t> samples(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] =
                static_cast<std::int16_t>(12000 * std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / rate));
    return SoundClip("Sounds/tone", rate, channels, std::move(samples));
}

// The frequency of a tone from its rising zero crossings over the middle of the clip (the ends
// hold the stretch's ramps), first channel.
double dominantFrequency(const SoundClip& clip) {
    const std::vector<float> s = clip.toFloat();
    const auto channels = static_cast<std::size_t>(clip.channels());
    const auto frames = static_cast<std::size_t>(clip.frames());
    const std::size_t from = frames / 10, to = frames - frames / 10;
    std::size_t first = 0, last = 0, crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i) {
        if (s[(i - 1) * channels] < 0 && s[i * channels] >= 0) {
            if (crossings == 0) first = i;
            last = i;
            ++crossings;
        }
    }
    if (crossings < 2) return 0;
    return static_cast<double>(crossings - 1) * clip.sampleRate() / static_cast<double>(last - first);
}

double rms(const SoundClip& clip) {
    const std::vector<float> s = clip.toFloat();
    double sum = 0;
    for (float v : s) sum += double(v) * v;
    return std::sqrt(sum / static_cast<double>(s.size()));
}

TEST(SlowPlayback, ThreeQuarterSpeedLastsFourThirdsAndKeepsThePitch) {
    struct Case {
        double hz;
        int rate, channels;
    };
    for (const Case c : {Case{440, 22050, 1}, Case{220, 44100, 2}, Case{1000, 22050, 1}}) {
        const SoundClip original = tone(c.hz, 2.0, c.rate, c.channels);
        const SoundClip slow = stretchTempo(original, 0.75);
        EXPECT_EQ(slow.sampleRate(), c.rate);
        EXPECT_EQ(slow.channels(), c.channels);
        EXPECT_EQ(slow.name(), original.name());
        EXPECT_NEAR(slow.lengthSeconds() / original.lengthSeconds(), 4.0 / 3.0, 4.0 / 3.0 * 0.02) << c.hz;
        EXPECT_NEAR(dominantFrequency(slow), c.hz, c.hz * 0.02) << c.hz;
        EXPECT_NEAR(rms(slow) / rms(original), 1.0, 0.15) << c.hz;  // no fade, no doubling
    }
    EXPECT_TRUE(stretchTempo(SoundClip(), 0.75).empty());
}

class SlowPlayerTest : public ::testing::Test {
protected:
    std::unique_ptr<Engine> engine = makeEngine();
    Node& node = engine->createNode("Speaker");
    AudioPlayer& player = node.addComponent<AudioPlayer>();
    std::shared_ptr<const SoundClip> clip = std::make_shared<const SoundClip>(tone(440, 1.5));
    void frames(int n) { engine->runFrames(n); }
};

TEST_F(SlowPlayerTest, APlayerAtThreeQuarterSpeedPlaysFourThirdsAsLong) {
    player.setClip(clip);
    player.setSpeed(0.75);
    EXPECT_NEAR(player.clipLength(), 2.0, 0.02 * 2.0);
    player.play();
    int played = 0;
    while (player.isPlaying() && played < 1000) {
        frames(1);
        ++played;
    }
    EXPECT_NEAR(played * kStep, 2.0, 0.02 * 2.0);
    // Back at full speed the clip is as long as it was.
    player.setSpeed(1.0);
    EXPECT_DOUBLE_EQ(player.clipLength(), 1.5);
}

TEST_F(SlowPlayerTest, ChangingTheSpeedKeepsThePlaceInTheRecording) {
    player.setClip(clip);
    player.play();
    frames(32);  // 0.5 s into the recording
    player.setSpeed(0.75);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_NEAR(player.time(), 0.5 / 0.75, 1e-6);
    player.pause();
    player.setSpeed(1.0);
    EXPECT_NEAR(player.time(), 0.5, 1e-6);
    player.unPause();
    frames(63);
    EXPECT_TRUE(player.isPlaying());  // the last second of the recording at full speed
    frames(1);
    EXPECT_FALSE(player.isPlaying());

    player.setSpeed(0.1);  // held to the slowest the stretch is made for
    EXPECT_DOUBLE_EQ(player.speed(), kSlowestTempo);
    player.setTime(1.0);  // stopped: half a second into the recording
    player.setSpeed(0.75);
    EXPECT_NEAR(player.time(), 0.5 / 0.75, 1e-6);
}

}  // namespace
