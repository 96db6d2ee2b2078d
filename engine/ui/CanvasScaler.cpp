/*
 * Computes the factor by which Canvas sizes its rectangle. Setters and enabling call refreshSize
 * on the same node's Canvas, which calls back into scaleFactorFor.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

float CanvasScaler::scaleFactorFor(Vector2 screen) const {
    // The logarithms below need positive ratios, so a non-positive size falls back to the constant
    // factor even in scaling mode.
    if (mode_ == ScaleMode::ConstantPixelSize || reference_.x <= 0 || reference_.y <= 0 || screen.x <= 0 ||
        screen.y <= 0)
        return constant_ > 0 ? constant_ : 1;
    // Blending in log space keeps a 2x-wide, 0.5x-tall screen at factor 1 for match 0.5.
    float logW = std::log2(screen.x / reference_.x);
    float logH = std::log2(screen.y / reference_.y);
    // For 2160 x 1920 against 1080 x 1920, logW is 1 and logH 0, so match 0.5 gives 2^0.5, about
    // 1.41.
    return std::exp2(logW + (logH - logW) * match_);
}

void CanvasScaler::refreshCanvas() {
    if (auto* canvas = node().getComponent<Canvas>()) canvas->refreshSize();
}

void CanvasScaler::onEnable() { refreshCanvas(); }

void CanvasScaler::setScaleMode(ScaleMode mode) {
    mode_ = mode;
    refreshCanvas();
}

void CanvasScaler::setReferenceResolution(Vector2 reference) {
    reference_ = reference;
    refreshCanvas();
}

void CanvasScaler::setMatchWidthOrHeight(float match) {
    match_ = match;
    refreshCanvas();
}

void CanvasScaler::setConstantScaleFactor(float factor) {
    constant_ = factor;
    refreshCanvas();
}

}  // namespace engine::ui
