#include "tools/media/OggVorbisWriter.h"

#include <vector>

#include "engine/media/OggVorbisEncoder.h"
#include "engine/media/SoundClip.h"

namespace media_tools {

// The engine's encoder (the one the learner's recordings go through), so the course's clips and
// the recordings are written alike.
std::string encodeOggVorbis(const PcmSound& sound, float quality) {
    if (sound.sampleRate <= 0 || sound.channels <= 0) return {};
    return engine::encodeOggVorbis(
        engine::SoundClip({}, sound.sampleRate, sound.channels,
                          std::vector<std::int16_t>(sound.samples.begin(), sound.samples.end())),
        quality);
}

}  // namespace media_tools
