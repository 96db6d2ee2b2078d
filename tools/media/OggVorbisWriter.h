// Encodes 16-bit PCM as Ogg Vorbis (libvorbisenc, variable bit rate), the format the app's sound
// clips ship in.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace media_tools {

struct PcmSound {
    int sampleRate = 0;
    int channels = 0;
    std::span<const std::int16_t> samples;  // interleaved
};

// The whole Ogg stream in memory; empty for an empty sound or when the encoder refuses the
// settings. `quality` is Vorbis's -0.1 .. 1.0 scale (0.3 is about 80 kbit/s for stereo music,
// much less for mono speech).
std::string encodeOggVorbis(const PcmSound& sound, float quality);

}  // namespace media_tools
