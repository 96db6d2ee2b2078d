// Decoders fed with damaged copies of good files: every result is either refused (empty, with a
// warning) or a well-formed value. Run under the sanitizers this is what shows that libpng's
// and libjpeg's error jumps and the WAV and OGG readers never touch memory they should not.
#include <gtest/gtest.h>

#include <random>

#include "engine/core/FileBytes.h"
#include "engine/core/Log.h"
#include "engine/media/PictureCodec.h"
#include "engine/media/SoundDecoder.h"
#include "tests/engine/media/MediaFixtures.h"

using namespace engine;
using namespace media_test;

namespace {

Picture pattern() {
    Picture p(23, 17);
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 23; ++x)
            p.setPixel(x, y, {std::uint8_t(x * 11), std::uint8_t(y * 15), std::uint8_t(x * y), std::uint8_t(255 - x)});
    return p;
}

// Overwrites a few bytes, drops a tail, or both.
Bytes damage(const Bytes& good, std::mt19937& rng) {
    Bytes b = good;
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int i = 0; i < edits; ++i) b[rng() % b.size()] = static_cast<std::uint8_t>(rng());
    if (rng() % 3 == 0) b.resize(rng() % b.size());
    return b;
}

// Hundreds of expected warnings would bury the test output; they are still captured.
struct QuietConsole {
    QuietConsole() { Log::setConsoleLevel(LogLevel::Error); }
    ~QuietConsole() { Log::setConsoleLevel(LogLevel::Information); }
};

}  // namespace

TEST(DamagedInput, PicturesAreRefusedOrWellFormed) {
    QuietConsole quiet;
    const Picture original = pattern();
    const struct {
        const char* what;
        Bytes good;
    } sources[] = {
        {"PNG", encodePng(original)},
        {"interlaced PNG",
         makePng({23, 17, Rgba, 8, true}, [](int x, int y, int c) { return std::uint32_t((x + y + c) & 255); })},
        {"JPEG", encodeJpeg(original, 85)},
    };
    std::mt19937 rng(2024);
    for (const auto& s : sources) {
        SCOPED_TRACE(s.what);
        for (int round = 0; round < 400; ++round) {
            Log::Capture log;
            const Picture p = decodePicture(damage(s.good, rng), "damaged");
            if (p.empty()) {
                EXPECT_TRUE(log.contains(LogLevel::Warning, "damaged"));
            } else {
                EXPECT_EQ(p.bytes().size(), static_cast<std::size_t>(p.width()) * p.height() * 4);
            }
        }
    }
}

TEST(DamagedInput, SoundsAreRefusedOrWellFormed) {
    QuietConsole quiet;
    Bytes ogg;
    ASSERT_TRUE(
        readFileBytes(std::filesystem::path(VK_SOURCE_DIR) / "tests/engine/media/fixtures/tone_stereo_44100_12345.ogg",
                      kMaxSoundFileBytes, ogg)
            .ok());
    const struct {
        const char* what;
        Bytes good;
    } sources[] = {
        {"WAV", makeWav({1, 24, 2, 8000}, 500, [](std::int64_t f, int c) { return (f % 50) / 50.0 - c * 0.5; })},
        {"OGG", ogg},
    };
    std::mt19937 rng(77);
    for (const auto& s : sources) {
        SCOPED_TRACE(s.what);
        for (int round = 0; round < 200; ++round) {
            Log::Capture log;
            const SoundClip clip = decodeSound(damage(s.good, rng), "damaged");
            if (clip.sampleRate() == 0) {
                EXPECT_TRUE(log.contains(LogLevel::Warning, "damaged"));
            } else {
                EXPECT_GT(clip.channels(), 0);
                EXPECT_DOUBLE_EQ(clip.lengthSeconds(), static_cast<double>(clip.frames()) / clip.sampleRate());
            }
        }
    }
}
