/*
 * Checks that WAV and OGG bytes become sound clips with the right frames, rate, channels and
 * sample format, and that damaged input yields an empty clip with a warning. WAV input is built in
 * memory from a layout and the ramp function, and the decoded samples are compared with that same
 * function. OGG input comes from a fixture file with a known frame count, which is also cut short
 * to exercise incomplete streams. Log captures are opened before decoding, so a test sees the
 * messages of its own decode. The last test covers the clip value itself, without a decoder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/core/FileBytes.h"
#include "engine/core/Log.h"
#include "engine/media/SoundDecoder.h"
#include "tests/engine/media/MediaFixtures.h"

using namespace engine;
using namespace media_test;

namespace {

// A different value per frame and channel, inside -1..1.
double ramp(std::int64_t frame, int channel) { return std::sin(static_cast<double>(frame) * 0.05 + channel) * 0.9; }

// Brings both storage formats to one scale, so a single comparison serves every encoding. Dividing
// by 32768 maps -32768 to exactly -1. The index counts interleaved samples, not frames.
float sampleAsFloat(const SoundClip& clip, std::size_t i) {
    if (clip.format() == SampleFormat::Int16) return clip.int16Samples()[i] / 32768.0f;
    return clip.floatSamples()[i];
}

// Built from the source directory given at compile time, so the fixture is found whatever
// directory the tests are started in.
const std::filesystem::path kOggFixture =
    std::filesystem::path(VK_SOURCE_DIR) / "tests/engine/media/fixtures/tone_stereo_44100_12345.ogg";

}  // namespace

// The tolerance follows the precision of the source: an 8-bit step is 1/128, hence the loose 1/40,
// while 24-bit and wider input must come back as floats, because 16 bits could not hold it. Frame
// counts such as 44100 * 2 + 7 make the length something other than whole seconds, so a rounded
// length would fail. A file with no frames is valid and must not warn.
TEST(WavDecode, EveryEncodingGivesExactFramesLengthAndSamples) {
    const struct Case {
        const char* what;
        WavLayout layout;
        std::int64_t frames;
        SampleFormat format;
        float tolerance;
    } cases[] = {
        {"8-bit mono", {1, 8, 1, 8000}, 8001, SampleFormat::Int16, 1.0f / 40},
        {"16-bit stereo", {1, 16, 2, 44100}, 44100 * 2 + 7, SampleFormat::Int16, 1.0f / 8000},
        {"24-bit mono", {1, 24, 1, 48000}, 4800, SampleFormat::Float32, 1e-6f},
        {"32-bit integer stereo", {1, 32, 2, 22050}, 333, SampleFormat::Float32, 1e-6f},
        {"32-bit float stereo", {3, 32, 2, 44100}, 1000, SampleFormat::Float32, 1e-7f},
        {"64-bit float mono", {3, 64, 1, 16000}, 1600, SampleFormat::Float32, 1e-7f},
        {"extensible 16-bit", {1, 16, 2, 32000, true}, 3200, SampleFormat::Int16, 1.0f / 8000},
        {"odd chunk before the format", {1, 16, 1, 11025, false, true}, 11025, SampleFormat::Int16, 1.0f / 8000},
        {"no frames", {1, 16, 1, 8000}, 0, SampleFormat::Int16, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log::Capture log;
        const SoundClip clip = decodeSound(makeWav(c.layout, c.frames, ramp), "Sounds/test");
        EXPECT_TRUE(log.lines().empty());
        EXPECT_EQ(clip.name(), "Sounds/test");
        EXPECT_EQ(clip.frames(), c.frames);
        EXPECT_EQ(clip.sampleRate(), c.layout.rate);
        EXPECT_EQ(clip.channels(), c.layout.channels);
        EXPECT_EQ(clip.format(), c.format);
        EXPECT_DOUBLE_EQ(clip.lengthSeconds(), static_cast<double>(c.frames) / c.layout.rate);
        // Checking every 97th frame keeps long clips quick. Samples are interleaved, so frame 97,
        // channel 1 of a stereo clip is at index 97 * 2 + 1 = 195.
        for (std::int64_t f = 0; f < c.frames; f += 97)
            for (int ch = 0; ch < c.layout.channels; ++ch)
                ASSERT_NEAR(sampleAsFloat(clip, static_cast<std::size_t>(f * c.layout.channels + ch)), ramp(f, ch),
                            c.tolerance);
    }
}

TEST(WavDecode, DamagedOrUnsupportedFilesGiveEmptyClipAndWarning) {
    const Bytes good = makeWav({1, 16, 2, 8000}, 800, ramp);
    // 800 frames of 4 bytes make 3200 bytes of sound. Dropping the last 100 leaves the data
    // chunk's declared size larger than what follows it.
    Bytes truncated(good.begin(), good.end() - 100);
    Bytes adpcm = good;
    adpcm[20] = 2;  // format code of MS ADPCM
    Bytes badAlign = good;
    badAlign[32] = 3;  // block align no longer channels * bytes per sample
    // The first 36 bytes are the 12-byte RIFF header and the 24-byte format chunk, so the cut
    // falls just before the data chunk.
    Bytes noData(good.begin(), good.begin() + 36);
    // The format chunk declares only 4 bytes, enough for the encoding and the channel count but
    // not for the sample rate.
    Bytes shortFormat = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E',
                         'f', 'm', 't', ' ', 4, 0, 0, 0, 1,   0,   1,   0};
    const struct {
        const char* what;
        Bytes bytes;
        const char* warning;
    } cases[] = {
        {"data chunk runs past the end", truncated, "truncated"},
        {"compressed encoding", adpcm, "unsupported"},
        {"inconsistent block alignment", badAlign, "alignment"},
        {"no data chunk", noData, "no data"},
        {"format chunk too short", shortFormat, "too short"},
        {"not a sound", {'h', 'e', 'l', 'l', 'o'}, "neither WAV nor OGG"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Log::Capture log;
        const SoundClip clip = decodeSound(c.bytes, "Sounds/broken");
        EXPECT_TRUE(clip.empty());
        // Both the reason and the sound's name must be in the warnings, so that each kind of
        // damage is told apart and can be traced to its file.
        EXPECT_TRUE(log.contains(LogLevel::Warning, c.warning));
        EXPECT_TRUE(log.contains(LogLevel::Warning, "Sounds/broken"));
    }
}

TEST(OggDecode, FixtureDecodesToItsExactFrameCount) {
    // Made by fixtures/MakeOggFixture.cpp: 12345 stereo frames at 44100 Hz, 440 Hz left.
    Log::Capture log;
    const SoundClip clip = loadSound(kOggFixture);
    EXPECT_TRUE(log.lines().empty());
    ASSERT_FALSE(clip.empty());
    EXPECT_EQ(clip.channels(), 2);
    EXPECT_EQ(clip.sampleRate(), 44100);
    EXPECT_EQ(clip.frames(), 12345);
    EXPECT_DOUBLE_EQ(clip.lengthSeconds(), 12345.0 / 44100.0);
    EXPECT_EQ(clip.format(), SampleFormat::Int16);
    // The left channel is a 0.4-amplitude tone: lossy, but its peak is about right.
    int peak = 0;
    const auto samples = clip.int16Samples();
    // Stepping by two visits only the left channel of the interleaved stereo samples. Widening to
    // int keeps the absolute value of -32768 representable.
    for (std::size_t i = 0; i < samples.size(); i += 2) peak = std::max(peak, std::abs(int(samples[i])));
    EXPECT_NEAR(peak / 32768.0, 0.4, 0.08);
}

TEST(OggDecode, DamagedStreamsGiveEmptyClipAndWarning) {
    Bytes good;
    ASSERT_TRUE(readFileBytes(kOggFixture, kMaxSoundFileBytes, good).ok());
    // Thirty bytes keep the "OggS" mark but end inside the first page, before any sound.
    Bytes headerOnly(good.begin(), good.begin() + 30);
    Bytes garbage = {'O', 'g', 'g', 'S'};
    // The multiplication wraps at 256 and gives the same bytes on each run, so a failure can be
    // repeated.
    for (int i = 0; i < 300; ++i) garbage.push_back(static_cast<std::uint8_t>(i * 73));
    for (const Bytes& bytes : {headerOnly, garbage}) {
        Log::Capture log;
        EXPECT_TRUE(decodeSound(bytes, "Sounds/bad.ogg").empty());
        EXPECT_TRUE(log.contains(LogLevel::Warning, "Sounds/bad.ogg"));
    }
}

TEST(OggDecode, CutStreamNeverCrashesAndNeverGrows) {
    Bytes good;
    ASSERT_TRUE(readFileBytes(kOggFixture, kMaxSoundFileBytes, good).ok());
    // The cuts start at zero bytes and move on by 97, landing in headers as well as in sound data.
    // A cut stream may give an empty clip or a shorter one, so only the upper limit of 12345
    // frames is checked.
    for (std::size_t n = 0; n < good.size(); n += 97) {
        Log::Capture log;
        const SoundClip clip = decodeSound(std::span(good.data(), n), "cut.ogg");
        EXPECT_LE(clip.frames(), 12345);
    }
}

// Going to float divides by 32768, so 16384 becomes 0.5. Going back, 2.0 is held to 32767 instead
// of wrapping, and -0.5 becomes -16384. The constructor throws when the samples do not fill whole
// frames, as with three samples for two channels, and when the rate is zero, even with no samples.
TEST(SoundClipValue, FormatConversionsAndLayoutChecks) {
    const SoundClip clip("c", 8000, 2, std::vector<std::int16_t>{0, 16384, -32768, 32767});
    EXPECT_EQ(clip.frames(), 2);
    const auto f = clip.toFloat();
    EXPECT_FLOAT_EQ(f[1], 0.5f);
    EXPECT_FLOAT_EQ(f[2], -1.0f);
    const SoundClip floats("f", 8000, 1, std::vector<float>{2.0f, -0.5f});
    EXPECT_EQ(floats.toInt16(), (std::vector<std::int16_t>{32767, -16384}));
    EXPECT_THROW(SoundClip("x", 8000, 2, std::vector<std::int16_t>{1, 2, 3}), std::invalid_argument);
    EXPECT_THROW(SoundClip("x", 0, 1, std::vector<std::int16_t>{}), std::invalid_argument);
}
