// A clip played slower or faster with its pitch kept (SoundTouch's time stretch on the decoded
// samples): at tempo 0.75 a clip lasts 4/3 as long and a voice keeps its height, which is what
// a learner wants from slow playback.
#pragma once

#include "engine/media/SoundClip.h"

namespace engine {

// The limits of a tempo the stretch is made for; others are clamped into them.
inline constexpr double kSlowestTempo = 0.5;
inline constexpr double kFastestTempo = 2.0;

// `clip` at `tempo` (1 = as recorded): the same rate, channels and name, float samples, exactly
// round(frames / tempo) frames long. An empty clip stays empty.
SoundClip stretchTempo(const SoundClip& clip, double tempo);

}  // namespace engine
