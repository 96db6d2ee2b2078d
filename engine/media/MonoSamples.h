// A clip as one channel of float samples at a chosen rate: what recording and voice analysis
// work on. Channels are averaged; the rate is changed by linear interpolation, which is plenty
// for a voice that is measured rather than listened to.
#pragma once

#include <vector>

#include "engine/media/SoundClip.h"

namespace engine {

// Empty for an empty clip or a rate of 0 or less.
std::vector<float> monoSamplesAt(const SoundClip& clip, int rate);

}  // namespace engine
