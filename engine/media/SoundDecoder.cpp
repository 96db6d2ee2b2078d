/*
 * Picks a decoder from the leading bytes of the data, never from the file name, and gives an empty
 * clip with a warning when the file cannot be read or the signature is unknown.
 */
#include "engine/media/SoundDecoder.h"

#include <cstring>

#include "engine/core/FileBytes.h"
#include "engine/core/Log.h"

namespace engine {

// Bytes 4 to 7 of a RIFF file hold a size and are not compared. "OggS" marks only the container,
// so Ogg data with another codec also goes to decodeOggVorbis.
SoundFormat detectSoundFormat(std::span<const std::uint8_t> bytes) {
    if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 &&
        std::memcmp(bytes.data() + 8, "WAVE", 4) == 0)
        return SoundFormat::Wav;
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return SoundFormat::OggVorbis;
    return SoundFormat::Unknown;
}

SoundClip decodeSound(std::span<const std::uint8_t> bytes, std::string name) {
    switch (detectSoundFormat(bytes)) {
        case SoundFormat::Wav: return decodeWav(bytes, std::move(name));
        case SoundFormat::OggVorbis: return decodeOggVorbis(bytes, std::move(name));
        case SoundFormat::Unknown: break;
    }
    Log::warning("Sound is neither WAV nor OGG Vorbis: " + name);
    return {};
}

SoundClip loadSound(const std::filesystem::path& file) {
    std::vector<std::uint8_t> bytes;
    if (const FileRead read = readFileBytes(file, kMaxSoundFileBytes, bytes); !read.ok()) {
        Log::warning("Cannot read sound file: " + read.describe(file, kMaxSoundFileBytes));
        return {};
    }
    return decodeSound(bytes, file.string());
}

}  // namespace engine
