// Scales a root canvas so that screens laid out for the reference resolution (1080 x 1920 portrait)
// fit any screen: the scale factor is the screen-to-reference ratio of the width, of the height, or
// a logarithmic blend of both (matchWidthOrHeight 0 = width, 1 = height). A constant-pixel scaler
// keeps a fixed factor instead.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Geometry.h"

namespace engine::ui {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler final : public ComponentOf<CanvasScaler> {
public:
    ScaleMode scaleMode() const { return mode_; }
    // Each setter resizes the canvas at once, so screens can measure right away.
    void setScaleMode(ScaleMode mode);
    Vector2 referenceResolution() const { return reference_; }
    void setReferenceResolution(Vector2 reference);
    float matchWidthOrHeight() const { return match_; }
    void setMatchWidthOrHeight(float match);
    float constantScaleFactor() const { return constant_; }
    void setConstantScaleFactor(float factor);

    // Screen pixels per canvas unit for a screen of this size.
    float scaleFactorFor(Vector2 screenPixels) const;

protected:
    void onEnable() override;

private:
    void refreshCanvas();

    ScaleMode mode_ = ScaleMode::ScaleWithScreenSize;
    Vector2 reference_{1080, 1920};
    float match_ = 0;
    float constant_ = 1;
};

}  // namespace engine::ui
