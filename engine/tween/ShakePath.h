// The path a shake follows: offsets from the resting position, one corner per shake, that start
// and end at zero. `vibrato` corners per second, each heading off within `randomness` degrees of
// the opposite of the previous heading, `strength` units away (shrinking to 0 by the end when
// `fadeOut`).
#pragma once

#include <random>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

struct ShakeSettings {
    float strength = 1;
    int vibrato = 10;       // shakes per second
    float randomness = 90;  // degrees, 0..180
    bool snapping = false;  // positions written during the shake are rounded to whole units
    bool fadeOut = true;
};

class ShakePath {
public:
    static constexpr int kMaxShakes = 4096;

    ShakePath(double duration, const ShakeSettings& settings, std::mt19937& random);

    // The offset at eased progress 0..1 (values outside are clamped); exactly zero at 0 and 1.
    Vector2 offsetAt(float progress) const;
    // Corners including the zero at each end.
    const std::vector<Vector2>& corners() const { return corners_; }

private:
    std::vector<Vector2> corners_;
};

}  // namespace engine
