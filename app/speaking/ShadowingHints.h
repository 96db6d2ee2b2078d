// The short notes beside the two contours: where the take's melody is much flatter than the
// model's, or its speech much faster or slower than the model as the learner heard it. Only
// large differences are noted, and never as a grade: a guide to listen again.
#pragma once

#include <string_view>
#include <vector>

#include "app/speaking/PitchContour.h"

enum class ShadowingHint { Flatter, Faster, Slower };

// The limits of a note: a take whose speech lasts less than kFaster or more than kSlower times
// the model's (as heard), or whose melody moves less than kFlatter of a model that moves at
// least kMovingRange semitones.
struct ShadowingHintLimits {
    static constexpr double kFaster = 0.7;
    static constexpr double kSlower = 1.5;
    static constexpr double kFlatter = 0.5;
    static constexpr double kMovingRange = 3;
};

// `modelSpeed`: the speed the model was played at (0.75 when slowed), which the learner followed.
std::vector<ShadowingHint> shadowingHints(const PitchContour& model, const PitchContour& take, double modelSpeed);

// The interface text key of a note (data/Tables/GUIText.json) and its Korean text.
std::string_view hintKey(ShadowingHint hint);
std::string_view hintKorean(ShadowingHint hint);
