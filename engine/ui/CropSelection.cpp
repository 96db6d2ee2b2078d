/*
 * Maintains a crop rectangle in picture pixels as it is moved, scaled or replaced. Size changes
 * settle width and height around a centre first, then keepInside shifts the result back over the
 * picture. The constructor works out the limits before it calls set, which relies on them.
 */
#include "engine/ui/CropSelection.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace engine::ui {

namespace {

constexpr float kStartShare = 0.8f;
constexpr float kMinSidePixels = 16;

}  // namespace

CropSelection::CropSelection(int pictureWidth, int pictureHeight, CropRatioLimits limits)
    : width_(static_cast<float>(std::max(1, pictureWidth))), height_(static_cast<float>(std::max(1, pictureHeight))) {
    minRatio_ = limits.min > 0 ? limits.min : 0.0f;
    maxRatio_ = limits.max > 0 ? limits.max : std::numeric_limits<float>::infinity();
    if (minRatio_ > maxRatio_) std::swap(minRatio_, maxRatio_);
    minSide_ = std::min({kMinSidePixels, width_, height_});

    const float ratio = std::clamp(width_ / height_, minRatio_, maxRatio_);
    // For a 400x300 picture and a ratio of 1, full width would need a height of 400, so the height
    // leads: 300x300, then 240x240 at (80, 30).
    float w = width_, h = width_ / ratio;
    if (h > height_) {
        h = height_;
        w = height_ * ratio;
    }
    set({(width_ - w * kStartShare) / 2, (height_ - h * kStartShare) / 2, w * kStartShare, h * kStartShare});
}

void CropSelection::moveBy(Vector2 pixels) {
    rect_.x += pixels.x;
    rect_.y += pixels.y;
    keepInside();
}

void CropSelection::scaleBy(float factor) {
    // Written as a negation so that NaN is turned away too.
    if (!(factor > 0) || !std::isfinite(factor)) return;
    const float cx = rect_.x + rect_.width / 2;
    const float cy = rect_.y + rect_.height / 2;
    float w = rect_.width * factor, h = rect_.height * factor;
    // Uniform scaling keeps the ratio; only the bounds can stop it.
    if (const float fit = std::min(width_ / w, height_ / h); fit < 1) {
        w *= fit;
        h *= fit;
    }
    // With a minimum side of 16, halving 20x40 gives 10x20, which grows by 1.6 to 16x32.
    if (const float grow = minSide_ / std::min(w, h); grow > 1) {
        w *= grow;
        h *= grow;
    }
    rect_ = {cx - w / 2, cy - h / 2, w, h};
    keepInside();
}

void CropSelection::set(Rect wanted) {
    float w = std::max(wanted.width, 1e-3f), h = std::max(wanted.height, 1e-3f);
    const float cx = wanted.x + wanted.width / 2, cy = wanted.y + wanted.height / 2;
    // With limits 1 to 2, 300x100 becomes 200x100 and 50x100 becomes 50x50. A minimum of 0 never
    // reaches the division, as w / h is positive.
    if (w / h > maxRatio_) w = h * maxRatio_;
    if (w / h < minRatio_) h = w / minRatio_;
    if (const float fit = std::min(width_ / w, height_ / h); fit < 1) {
        w *= fit;
        h *= fit;
    }
    if (const float grow = minSide_ / std::min(w, h); grow > 1) {
        // Never beyond the picture; what uniform growth cannot reach, the short side gets alone,
        // as far as the ratio limits allow.
        const float room = std::min(width_ / w, height_ / h);
        w *= std::min(grow, room);
        h *= std::min(grow, room);
        w = std::max(w, std::min(minSide_, width_));
        h = std::max(h, std::min(minSide_, height_));
        // The ratio outranks the minimum side: in a 1000x20 picture with a minimum ratio of 100,
        // 1000x4 is raised to 1000x16, then cut to 1000x10.
        if (w / h > maxRatio_) w = h * maxRatio_;
        if (w / h < minRatio_) h = w / minRatio_;
    }
    rect_ = {cx - w / 2, cy - h / 2, w, h};
    keepInside();
}

void CropSelection::keepInside() {
    // Sizes are cut first so that the upper bounds below cannot turn negative, which std::clamp
    // does not allow with a lower bound of 0.
    rect_.width = std::min(rect_.width, width_);
    rect_.height = std::min(rect_.height, height_);
    rect_.x = std::clamp(rect_.x, 0.0f, width_ - rect_.width);
    rect_.y = std::clamp(rect_.y, 0.0f, height_ - rect_.height);
}

}  // namespace engine::ui
