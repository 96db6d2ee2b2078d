// A value between minValue and maxValue set by pressing or dragging along the slider: the fill
// rectangle stretches from the start to the value, the handle sits at the value. Whole numbers
// round the value; onValueChanged(value) runs when it changes.
#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public ComponentOf<Slider, Selectable>, public IDragHandler, public IInitializePotentialDragHandler {
public:
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void setMinValue(float value);
    void setMaxValue(float value);
    bool wholeNumbers() const { return whole_; }
    void setWholeNumbers(bool value);
    float value() const { return value_; }
    void setValue(float value);
    void setValueWithoutNotify(float value);
    // 0..1 between min and max.
    float normalizedValue() const;
    void setNormalizedValue(float value);

    SliderDirection direction() const { return direction_; }
    void setDirection(SliderDirection direction);
    RectTransform* fillRect() const { return fill_.get(); }
    void setFillRect(RectTransform* rect);
    RectTransform* handleRect() const { return handle_.get(); }
    void setHandleRect(RectTransform* rect);

    UiEvent<float>& onValueChanged() { return onValueChanged_; }

    void onPointerDown(PointerEventData& data) override;
    void onDrag(PointerEventData& data) override;
    void onInitializePotentialDrag(PointerEventData&) override {}

private:
    void set(float value, bool notify);
    float clampValue(float value) const;
    void updateVisuals();
    void setFromPointer(Vector2 canvasPoint);
    int axis() const;
    bool reversed() const;

    float min_ = 0, max_ = 1, value_ = 0;
    bool whole_ = false;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    Handle<RectTransform> fill_;
    Handle<RectTransform> handle_;
    UiEvent<float> onValueChanged_;
};

}  // namespace engine::ui
