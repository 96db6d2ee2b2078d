// Speed of the picture and sound codecs on phone-sized input: a full-screen 1080 x 1920 picture
// (what the cropper stores and the profile page loads) and a minute of word-sound audio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "engine/core/Log.h"
#include "engine/media/PictureCodec.h"
#include "engine/media/SoundDecoder.h"

using namespace engine;

namespace {

// Smooth shading with some grain: compresses like a photo, not like noise or a flat fill.
Picture photoLike(int width, int height) {
    Picture p(width, height);
    // The fixed seed gives the same grain in each run, so the encoders get identical input and
    // timings can be compared.
    std::mt19937 rng(5);
    auto bytes = p.mutableBytes();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Pixels are stored row by row, four bytes each. The cast comes first so that the
            // whole index is computed in size_t.
            std::uint8_t* px = &bytes[(static_cast<std::size_t>(y) * width + x) * 4];
            // Grain runs from -4 to 4; without the cast to int, the subtraction would wrap for
            // small unsigned values. The three colour channels share one value, so it shifts
            // brightness more than hue.
            const int grain = static_cast<int>(rng() % 9) - 4;
            // At width 1080, x = 540 gives 127 before grain. The clamp matters at the dark edge,
            // where x = 0 with grain -4 would otherwise wrap to 252.
            px[0] = static_cast<std::uint8_t>(std::clamp(x * 255 / width + grain, 0, 255));
            px[1] = static_cast<std::uint8_t>(std::clamp(y * 255 / height + grain, 0, 255));
            px[2] = static_cast<std::uint8_t>(
                std::clamp(128 + static_cast<int>(60 * std::sin(x * 0.01 + y * 0.02)) + grain, 0, 255));
            px[3] = 255;
        }
    return p;
}

const Picture& screenPicture() {
    // Built on the first call and then shared by the PNG and JPEG benchmarks, so they work on the
    // same pixels.
    static const Picture picture = photoLike(1080, 1920);
    return picture;
}

void BM_EncodePng(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(encodePng(screenPicture()));
}
BENCHMARK(BM_EncodePng)->Unit(benchmark::kMillisecond);

void BM_DecodePng(benchmark::State& state) {
    const auto bytes = encodePng(screenPicture());
    for (auto _ : state) benchmark::DoNotOptimize(decodePicture(bytes));
    // Counts the decoded pixels, 8,294,400 bytes per picture, not the compressed input. That keeps
    // the rate comparable with the JPEG decode below.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 1080 * 1920 * 4);
}
BENCHMARK(BM_DecodePng)->Unit(benchmark::kMillisecond);

void BM_EncodeJpeg(benchmark::State& state) {
    const int quality = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(encodeJpeg(screenPicture(), quality));
}
BENCHMARK(BM_EncodeJpeg)->Arg(90)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_DecodeJpeg(benchmark::State& state) {
    const auto bytes = encodeJpeg(screenPicture(), 90);
    for (auto _ : state) benchmark::DoNotOptimize(decodePicture(bytes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 1080 * 1920 * 4);
}
BENCHMARK(BM_DecodeJpeg)->Unit(benchmark::kMillisecond);

// A minute of 16-bit stereo at 44.1 kHz as a WAV file.
std::vector<std::uint8_t> minuteOfWav() {
    const std::uint32_t frames = 44100 * 60;
    // Two channels of two bytes make 4 bytes per frame: 2,646,000 frames give 10,584,000 bytes.
    const std::uint32_t dataBytes = frames * 4;
    std::vector<std::uint8_t> out;
    // WAV fields are little-endian; shifting out the low byte first gives that order on any host.
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&](std::uint16_t v) {
        out.push_back(static_cast<std::uint8_t>(v));
        out.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8-byte chunk header: 4 bytes for WAVE, 24 for the fmt chunk
    // and 8 for the data chunk header make 36.
    put32(36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    // The fmt body is 16 bytes, in fixed order: format 1 (PCM), channels, sample rate, bytes per
    // second (176,400), bytes per frame, bits per sample.
    put32(16);
    put16(1);
    put16(2);
    put32(44100);
    put32(44100 * 4);
    put16(4);
    put16(16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(dataBytes);
    for (std::uint32_t i = 0; i < frames; ++i) {
        // A sine of about 439 Hz (44100 * 0.0626 / 2π). It goes through int16_t first because
        // converting a negative double straight to an unsigned type is undefined.
        const auto s = static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.0626)));
        put16(s);
        put16(s);
    }
    return out;
}

void BM_DecodeWavMinute(benchmark::State& state) {
    const auto bytes = minuteOfWav();
    for (auto _ : state) benchmark::DoNotOptimize(decodeSound(bytes, "minute.wav"));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeWavMinute)->Unit(benchmark::kMillisecond);

void BM_DecodeOggFixture(benchmark::State& state) {
    // Decoded once outside the timing, to check that the fixture loads and to learn its length for
    // the counter.
    const SoundClip reference =
        loadSound(std::filesystem::path(VK_SOURCE_DIR) / "tests/engine/media/fixtures/tone_stereo_44100_12345.ogg");
    if (reference.empty()) {
        state.SkipWithError("OGG fixture missing");
        return;
    }
    std::vector<std::uint8_t> bytes;
    {
        std::ifstream in(
            std::filesystem::path(VK_SOURCE_DIR) / "tests/engine/media/fixtures/tone_stereo_44100_12345.ogg",
            std::ios::binary);
        // The encoded bytes are held in memory, so the timed loop decodes without reading the
        // disk.
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    for (auto _ : state) benchmark::DoNotOptimize(decodeSound(bytes, "tone.ogg"));
    // Seconds of audio decoded per second of measured time: a value of 100 means decoding runs 100
    // times faster than playback.
    state.counters["audio_s_per_s"] = benchmark::Counter(
        reference.lengthSeconds() * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DecodeOggFixture)->Unit(benchmark::kMicrosecond);

}  // namespace
