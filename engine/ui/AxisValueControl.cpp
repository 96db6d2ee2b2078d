/*
 * Changes made through set are clamped by the derived control, stored, drawn and then reported.
 * Presses and drags go to the derived setFromPointer, but only while the control is interactable.
 */
#include "engine/ui/AxisValueControl.h"

namespace engine::ui {

void AxisValueControl::setDirection(AxisDirection direction) {
    direction_ = direction;
    updateVisuals();
}

void AxisValueControl::setHandleRect(RectTransform* rect) {
    handle_ = rect ? rect->handle<RectTransform>() : Handle<RectTransform>{};
    updateVisuals();
}

int AxisValueControl::axis() const {
    return direction_ == AxisDirection::LeftToRight || direction_ == AxisDirection::RightToLeft ? 0 : 1;
}

bool AxisValueControl::reversed() const {
    return direction_ == AxisDirection::RightToLeft || direction_ == AxisDirection::TopToBottom;
}

void AxisValueControl::set(float value, bool notify) {
    value = clampValue(value);
    // Compared after clamping, so pushing further past a limit reports nothing: with a 0..1 clamp,
    // setting 1.5 while at 1 ends here.
    if (value == value_) return;
    value_ = value;
    updateVisuals();
    if (notify) onValueChanged_.invoke(value_);
}

void AxisValueControl::onPointerDown(PointerEventData& data) {
    Selectable::onPointerDown(data);
    if (isInteractable()) setFromPointer(data.position);
}

void AxisValueControl::onDrag(PointerEventData& data) {
    if (isInteractable()) setFromPointer(data.position);
}

}  // namespace engine::ui
