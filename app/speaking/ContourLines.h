// The two melodies as lines to draw, on the model's time: x from the model's first loud frame
// (0) to its last (1), y the pitch in semitones around each speaker's own middle, from
// kSemitoneSpan below (0) to kSemitoneSpan above (1). The take's voiced frames are placed where
// the alignment sets them against the model, so both lines run over the same syllables. A line
// breaks where the voice does (a new run starts).
#pragma once

#include <vector>

#include "app/speaking/ContourAlignment.h"
#include "app/speaking/PitchContour.h"

struct ContourPoint {
    float x = 0, y = 0;
    bool startsRun = false;  // not joined to the point before
};

struct ContourLines {
    static constexpr float kSemitoneSpan = 8;
    std::vector<ContourPoint> model, take;
    bool empty() const { return model.empty() && take.empty(); }
};

// `take` and `alignment` may be empty (no take yet): then only the model's line.
ContourLines makeContourLines(const PitchContour& model, const PitchContour& take, const ContourAlignment& alignment);
