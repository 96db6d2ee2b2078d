// Reading sounds: WAV (PCM 8/16/24/32-bit integer, 32/64-bit float) and OGG Vorbis into a
// SoundClip. Corrupt, truncated or unsupported data gives an empty clip (no frames, sample rate 0) and
// one warning naming the source.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "engine/media/SoundClip.h"

namespace engine {

enum class SoundFormat { Unknown, Wav, OggVorbis };

// Recognised by the leading signature bytes.
SoundFormat detectSoundFormat(std::span<const std::uint8_t> bytes);

// `name` becomes the clip's name and is used in warnings.
SoundClip decodeSound(std::span<const std::uint8_t> bytes, std::string name);
SoundClip decodeWav(std::span<const std::uint8_t> bytes, std::string name);
SoundClip decodeOggVorbis(std::span<const std::uint8_t> bytes, std::string name);

// Largest sound file read: minutes of uncompressed stereo music.
inline constexpr std::size_t kMaxSoundFileBytes = 64u << 20;

// Reads the whole file (a regular file of at most kMaxSoundFileBytes) and decodes it by its
// content; the clip is named after the file.
SoundClip loadSound(const std::filesystem::path& file);

}  // namespace engine
