/*
 * Maps progress to eased progress with one closed formula per curve, and gives each curve's name
 * as text.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {

float evaluate(Ease ease, float t) {
    // The ends are returned directly because a formula may miss them: OutExpo at 1 would give 1 -
    // 1/1024.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::OutQuad: return t * (2 - t);
        // Two parabolas that meet at the middle: both give 0.5 at t = 0.5.
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::OutCubic: {
            const float u = 1 - t;
            return 1 - u * u * u;
        }
        case Ease::OutExpo: return 1 - std::exp2(-10 * t);
        case Ease::OutBack: {
            // The usual overshoot constant: about 10 % past the end at its peak.
            constexpr float s = 1.70158f;
            // u runs from -1 to 0. At t = 0.5 the result is about 1.088, already past the end.
            const float u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
    }
    return t;
}

std::string_view toString(Ease ease) {
    switch (ease) {
        case Ease::Linear: return "Linear";
        case Ease::OutQuad: return "OutQuad";
        case Ease::InOutQuad: return "InOutQuad";
        case Ease::OutCubic: return "OutCubic";
        case Ease::OutExpo: return "OutExpo";
        case Ease::OutBack: return "OutBack";
    }
    return "?";
}

}  // namespace engine
