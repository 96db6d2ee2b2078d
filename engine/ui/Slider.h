// A value between minValue and maxValue set by pressing or dragging along the slider: the fill
// rectangle stretches from the start to the value, the handle sits at the value. Whole numbers
// round the value; onValueChanged(value) runs when it changes.
#pragma once

#include "engine/ui/AxisValueControl.h"

namespace engine::ui {

class Slider : public ComponentOf<Slider, AxisValueControl> {
public:
    Slider() : ComponentOf(AxisDirection::LeftToRight) {}

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void setMinValue(float value);
    void setMaxValue(float value);
    bool wholeNumbers() const { return whole_; }
    void setWholeNumbers(bool value);
    // 0..1 between min and max.
    float normalizedValue() const;
    void setNormalizedValue(float value);

    RectTransform* fillRect() const { return fill_.get(); }
    void setFillRect(RectTransform* rect);

private:
    float clampValue(float value) const override;
    void updateVisuals() override;
    void setFromPointer(Vector2 canvasPoint) override;

    float min_ = 0, max_ = 1;
    bool whole_ = false;
    Handle<RectTransform> fill_;
};

}  // namespace engine::ui
