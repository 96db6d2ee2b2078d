/*
 * Plays short generated tones through the SDL audio output and checks what each voice reports:
 * whether it sounds, where it is in its clip, and how it loops, pauses and ends. A test opens a
 * voice, starts a clip on it and polls with waitFor(), because playback runs on in real time
 * beside the test. Start offsets and positions are in seconds.
 */
#include "engine/backend/sdl/SdlAudioOutput.h"

#include <gtest/gtest.h>

#include <SDL_timer.h>

#include <chrono>
#include <cmath>
#include <functional>

namespace engine::sdl {
namespace {

// A tone of `seconds` at 22.05 kHz mono, so that every play goes through the conversion.
std::shared_ptr<const SoundClip> tone(double seconds, const char* name = "tone") {
    const int rate = 22050;
    // One channel, so samples are frames: 0.4 seconds gives 8820.
    std::vector<std::int16_t> samples(std::size_t(seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = std::int16_t(8000 * std::sin(double(i) * 440.0 * 2 * 3.14159265 / rate));
    return std::make_shared<SoundClip>(name, rate, 1, std::move(samples));
}

// The dummy driver (set for every test) consumes audio in real time; waits are bounded.
bool waitFor(const std::function<bool()>& condition, int timeoutMs = 3000) {
    const Uint64 until = SDL_GetTicks64() + Uint64(timeoutMs);
    // The condition is tested before the clock, so one that comes true during the last sleep still
    // counts.
    while (!condition()) {
        if (SDL_GetTicks64() > until) return false;
        SDL_Delay(5);
    }
    return true;
}

class SdlAudioOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        output = SdlAudioOutput::open();
        // Skipping here keeps the test body from running, so the tests use output without a null
        // check.
        if (!output) GTEST_SKIP() << "no audio device, not even the dummy driver";
    }
    std::unique_ptr<SdlAudioOutput> output;
};

TEST_F(SdlAudioOutputTest, ClipPlaysToItsEndWithAdvancingPosition) {
    VoiceId voice = output->openVoice(VoiceKind::Sound);
    ASSERT_NE(voice, kNoVoice);
    EXPECT_FALSE(output->isSounding(voice));
    output->start(voice, tone(0.4), 0, false);
    EXPECT_TRUE(output->isSounding(voice));
    ASSERT_TRUE(waitFor([&] { return output->position(voice) > 0.1; }));
    EXPECT_LT(output->position(voice), 0.4);
    ASSERT_TRUE(waitFor([&] { return !output->isSounding(voice); }));
    EXPECT_EQ(output->position(voice), 0) << "an ended clip reports 0";
}

TEST_F(SdlAudioOutputTest, PauseHoldsThePositionAndResumeCarriesOn) {
    VoiceId voice = output->openVoice(VoiceKind::Sound);
    output->start(voice, tone(2.0), 0.5, false);
    // Passing 0.6 after a start at 0.5 shows that positions count from the clip's beginning, not
    // from where play began.
    ASSERT_TRUE(waitFor([&] { return output->position(voice) > 0.6; }));
    output->pause(voice);
    EXPECT_FALSE(output->isSounding(voice));
    const double held = output->position(voice);
    SDL_Delay(150);
    EXPECT_NEAR(output->position(voice), held, 0.05) << "paused: the mixer may finish one buffer";
    output->resume(voice);
    EXPECT_TRUE(output->isSounding(voice));
    // The step of 0.1 is twice the drift allowed while paused, so only real playback can reach it.
    ASSERT_TRUE(waitFor([&] { return output->position(voice) > held + 0.1; }));
    output->stop(voice);
    EXPECT_FALSE(output->isSounding(voice));
    EXPECT_EQ(output->position(voice), 0);
}

TEST_F(SdlAudioOutputTest, LoopWrapsToTheClipStart) {
    VoiceId music = output->openVoice(VoiceKind::Music);
    output->start(music, tone(0.3), 0.2, true);  // a loop entered near the end
    // Play begins at 0.2, so a position below 0.1 means the loop has wrapped. The voice must also
    // be sounding, because an ended clip reports 0 too.
    ASSERT_TRUE(waitFor([&] { return output->position(music) < 0.1 && output->isSounding(music); }));
    // Longer than the 0.3 second clip, so a voice that wrapped only once would have ended by now.
    SDL_Delay(400);
    EXPECT_TRUE(output->isSounding(music)) << "a loop does not end";
    output->setLoop(music, false);
    ASSERT_TRUE(waitFor([&] { return !output->isSounding(music); }));
}

TEST_F(SdlAudioOutputTest, VoicesAreIndependentAndClosedOnesAreForgotten) {
    auto clip = tone(1.0, "shared");
    VoiceId a = output->openVoice(VoiceKind::Sound);
    VoiceId b = output->openVoice(VoiceKind::Sound);
    EXPECT_NE(a, b);
    output->start(a, clip, 0, false);
    output->start(b, clip, 0, false);
    // Both voices were given the same clip object, so the cache holds a single entry.
    EXPECT_EQ(output->cachedClipCount(), 1u) << "one conversion for both";
    output->stop(a);
    EXPECT_FALSE(output->isSounding(a));
    EXPECT_TRUE(output->isSounding(b));
    output->closeVoice(b);
    // The id of a closed voice may still be asked about and answers false.
    EXPECT_FALSE(output->isSounding(b));
    VoiceId c = output->openVoice(VoiceKind::Sound);
    EXPECT_NE(c, b) << "ids are not reused";
    // Leaves 0.1 seconds of the clip, enough for the check that follows at once.
    output->start(c, clip, 0.9, false);
    EXPECT_TRUE(output->isSounding(c));
    // Starting at the very end or with nothing sounds nothing.
    output->start(c, clip, 5.0, false);
    EXPECT_FALSE(output->isSounding(c));
    output->start(c, nullptr, 0, false);
    EXPECT_FALSE(output->isSounding(c));
}

}  // namespace
}  // namespace engine::sdl
