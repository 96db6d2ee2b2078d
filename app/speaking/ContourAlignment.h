// Which moment of the model each moment of the take goes with, by dynamic time warping of the two
// contours from their first to their last loud frame: loudness (which follows the syllables) and,
// where both are voiced, pitch relative to each speaker's own middle (so a high and a low voice
// compare by melody, not height). A learner who speaks slower or pauses longer still has each
// syllable set against the model's.
#pragma once

#include <cstddef>
#include <vector>

#include "app/speaking/PitchContour.h"

struct ContourAlignment {
    // For each frame of the take, the model frame it goes with (frames outside the take's speech
    // go with the model's first or last speech frame). Empty when either has no speech.
    std::vector<std::size_t> modelFrameOfTake;
    // The warping path over the speech spans: pairs (model frame, take frame), both increasing.
    std::vector<std::pair<std::size_t, std::size_t>> path;

    bool empty() const { return modelFrameOfTake.empty(); }
};

ContourAlignment alignContours(const PitchContour& model, const PitchContour& take);
