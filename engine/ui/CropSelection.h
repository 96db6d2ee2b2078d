// The geometry of a crop: a selection rectangle in a picture's pixels that stays inside the
// picture, keeps its width-to-height ratio within limits and never shrinks below a few pixels.
// The crop view moves and scales it; it knows nothing of screens or input.
#pragma once

#include "engine/core/Geometry.h"

namespace engine::ui {

struct CropRatioLimits {
    // Width over height. A limit of 0 or less is no limit on that side; crossed limits are
    // swapped.
    float min = 1;
    float max = 1;
};

class CropSelection {
public:
    // The selection starts centred, at 80% of the largest rectangle of an allowed ratio (the
    // picture's own when allowed, else the nearest limit) that fits the picture. Both sides > 0.
    CropSelection(int pictureWidth, int pictureHeight, CropRatioLimits limits);

    // Picture pixels, top-left origin.
    const Rect& rect() const { return rect_; }
    float minRatio() const { return minRatio_; }
    float maxRatio() const { return maxRatio_; }
    // The smallest side a selection may have (a few pixels, less for a tiny picture).
    float minSide() const { return minSide_; }

    // Moves by picture pixels; stops at the picture's edges.
    void moveBy(Vector2 pixels);
    // Scales around the centre; stops where the picture or the minimum side does, then is
    // pushed back inside. Factors <= 0 are ignored.
    void scaleBy(float factor);
    // Takes `wanted` as near as the rules allow: its ratio clamped (the longer side shortened),
    // shrunk to fit the picture, grown to the minimum side, pushed inside.
    void set(Rect wanted);

private:
    void keepInside();

    float width_, height_;
    float minRatio_, maxRatio_;
    float minSide_;
    Rect rect_;
};

}  // namespace engine::ui
