// The window's microphone through SDL's capture, on the dummy driver every test runs on: its
// recording device hears silence in real time, which reaches take() on the main thread; after
// close nothing more comes, and it opens again.
#include "engine/backend/sdl/SdlMicrophone.h"

#include <gtest/gtest.h>

#include <SDL_timer.h>

#include <algorithm>

namespace engine::sdl {
namespace {

TEST(SdlMicrophone, TheCapturedSoundReachesTheMainThreadUntilItCloses) {
    SdlMicrophone microphone;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const MicrophoneOpen answer = microphone.open(16000);
        if (answer != MicrophoneOpen::Open) GTEST_SKIP() << "no capture, not even the dummy driver's";
        EXPECT_TRUE(microphone.isOpen());
        std::vector<float> heard;
        const Uint64 until = SDL_GetTicks64() + 3000;
        while (heard.size() < 1600 && SDL_GetTicks64() < until) {
            microphone.take(heard);
            SDL_Delay(5);
        }
        ASSERT_GE(heard.size(), 1600u);  // 0.1 s at 16 kHz
        EXPECT_TRUE(std::all_of(heard.begin(), heard.end(), [](float v) { return v == 0; }));
        microphone.close();
        EXPECT_FALSE(microphone.isOpen());
        heard.clear();
        microphone.take(heard);
        EXPECT_TRUE(heard.empty());
    }
}

}  // namespace
}  // namespace engine::sdl
