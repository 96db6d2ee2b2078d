// Writing a sound as Ogg Vorbis (libvorbisenc, variable bit rate): the learner's own recordings
// are kept in the format the app's clips ship in, so the one decoder reads both.
#pragma once

#include <string>

#include "engine/media/SoundClip.h"

namespace engine {

// The whole Ogg stream in memory; empty for an empty clip or when the encoder refuses the
// settings. `quality` is Vorbis's -0.1 .. 1.0 scale (0.2 keeps speech clear at a few kB/s).
std::string encodeOggVorbis(const SoundClip& clip, float quality = 0.2f);

}  // namespace engine
