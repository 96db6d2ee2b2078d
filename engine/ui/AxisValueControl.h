// The part a scroll bar and a slider share: a value moved by pressing or dragging along one axis
// of the control, a handle rectangle that shows it, and the event that reports each change. The
// controls say how a value is clamped, how it is drawn and how a pointer position maps to it.
#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

// Where the value grows from: the start of the axis is the value's minimum.
enum class AxisDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class AxisValueControl : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    float value() const { return value_; }
    void setValue(float value) { set(value, true); }
    void setValueWithoutNotify(float value) { set(value, false); }

    AxisDirection direction() const { return direction_; }
    void setDirection(AxisDirection direction);
    RectTransform* handleRect() const { return handle_.get(); }
    void setHandleRect(RectTransform* rect);

    UiEvent<float>& onValueChanged() { return onValueChanged_; }

    void onPointerDown(PointerEventData& data) override;
    void onDrag(PointerEventData& data) override;
    void onInitializePotentialDrag(PointerEventData&) override {}

protected:
    explicit AxisValueControl(AxisDirection direction) : direction_(direction) {}

    // 0 for the horizontal directions, 1 for the vertical ones.
    int axis() const;
    // Whether the value grows against the axis (right to left, top to bottom).
    bool reversed() const;

    // Stores `value` once clamped; shows and reports it only when it changed.
    void set(float value, bool notify);

    virtual float clampValue(float value) const = 0;
    virtual void updateVisuals() = 0;
    virtual void setFromPointer(Vector2 canvasPoint) = 0;

    float value_ = 0;
    Handle<RectTransform> handle_;

private:
    AxisDirection direction_;
    UiEvent<float> onValueChanged_;
};

}  // namespace engine::ui
