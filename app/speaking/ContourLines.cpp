/*
 * Turns two pitch contours into points to draw. A voiced model frame takes its x straight from its
 * place in the model's speech, a voiced take frame from the model frame the alignment gives it,
 * and both take their height from the speaker's own median. Without a usable model span there are
 * no lines at all.
 */
#include "app/speaking/ContourLines.h"

#include <algorithm>

namespace {

float heightOf(float hz, double reference) {
    const auto st = static_cast<float>(semitonesAbove(hz, reference));
    // The median sits at 0.5 and 4 semitones above it at 0.75; 8 or more either way is held at the
    // edge.
    return std::clamp(0.5f + st / (2 * ContourLines::kSemitoneSpan), 0.0f, 1.0f);
}

}  // namespace

ContourLines makeContourLines(const PitchContour& model, const PitchContour& take, const ContourAlignment& alignment) {
    ContourLines lines;
    const SpeechSpan span = speechSpan(model);
    // A single frame would make the width 0, and xOf divides by it.
    if (span.frames() < 2) return lines;
    const auto width = static_cast<float>(span.frames() - 1);
    auto xOf = [&](std::size_t modelFrame) {
        const std::size_t f = std::clamp(modelFrame, span.first, span.end - 1);
        return static_cast<float>(f - span.first) / width;
    };
    const double modelMiddle = std::max(1.0, medianPitch(model));
    bool run = false;
    for (std::size_t f = span.first; f < span.end; ++f) {
        if (!model.voiced(f)) {
            run = false;
            continue;
        }
        lines.model.push_back({xOf(f), heightOf(model.hz[f], modelMiddle), !run});
        run = true;
    }
    // With no take yet the sizes differ or nothing follows, so only the model's line is returned.
    if (alignment.modelFrameOfTake.size() != take.size()) return lines;
    const double takeMiddle = std::max(1.0, medianPitch(take));
    run = false;
    float lastX = -1;
    for (std::size_t t = 0; t < take.size(); ++t) {
        if (!take.voiced(t)) {
            run = false;
            continue;
        }
        const float x = xOf(alignment.modelFrameOfTake[t]);
        // Where the take lingers on one model moment, its frames stack at one x: the line keeps
        // going forward and breaks rather than scribble up and down in place.
        if (run && x <= lastX && !lines.take.empty()) {
            // The newest pitch replaces the height of the last point, so a stack of frames leaves
            // one point.
            lines.take.back().y = heightOf(take.hz[t], takeMiddle);
            continue;
        }
        lines.take.push_back({x, heightOf(take.hz[t], takeMiddle), !run});
        lastX = x;
        run = true;
    }
    return lines;
}
