/*
 * Builds a random zigzag around zero once, in the constructor, and afterwards only interpolates
 * along it. Since the corners are stored, the same progress gives the same offset however often it
 * is asked. Snapping is not applied here.
 */
#include "engine/tween/ShakePath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

ShakePath::ShakePath(double duration, const ShakeSettings& settings, std::mt19937& random) {
    // At least one swing out and the way back, however short the shake; at most kMaxShakes, so
    // that a mistaken duration cannot ask for a path of millions of corners.
    const double wanted = std::round(std::max(0, settings.vibrato) * std::max(0.0, duration));
    // Vibrato 10 over 0.5 s gives 5 segments and so 6 corners, the zeros at both ends included.
    const int segments = static_cast<int>(std::clamp(wanted, 2.0, static_cast<double>(kMaxShakes)));
    const float spread = std::clamp(settings.randomness, 0.0f, 180.0f);
    std::uniform_real_distribution<float> firstHeading(0.0f, 360.0f);
    std::uniform_real_distribution<float> turn(-spread, spread);

    corners_.reserve(static_cast<std::size_t>(segments) + 1);
    corners_.push_back({0, 0});
    float heading = firstHeading(random);
    for (int i = 1; i < segments; ++i) {
        // The first heading is free; later ones turn back by 180 degrees give or take the spread,
        // so a spread of 0 swings along one line.
        if (i > 1) heading += 180.0f + turn(random);
        // With strength 10 and 5 segments the fading reaches are 8, 6, 4 and 2.
        const float reach = settings.fadeOut
                                ? settings.strength * static_cast<float>(segments - i) / static_cast<float>(segments)
                                : settings.strength;
        const float radians = heading * std::numbers::pi_v<float> / 180.0f;
        corners_.push_back({reach * std::cos(radians), reach * std::sin(radians)});
    }
    corners_.push_back({0, 0});
}

Vector2 ShakePath::offsetAt(float progress) const {
    const float segments = static_cast<float>(corners_.size() - 1);
    const float u = std::clamp(progress, 0.0f, 1.0f) * segments;
    // At progress 1, u equals the segment count and has no following corner. The cap keeps the
    // last segment with f = 1, which lands on the closing zero.
    const auto index = std::min(static_cast<std::size_t>(u), corners_.size() - 2);
    const float f = u - static_cast<float>(index);
    const Vector2 a = corners_[index];
    const Vector2 b = corners_[index + 1];
    return a + (b - a) * f;
}

}  // namespace engine
