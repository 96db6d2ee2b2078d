// A scroll bar: a handle whose length is `size` (0..1 of the bar) and whose place is `value`
// (0..1). Pressing or dragging along the bar moves the handle; a scroll view linked to it keeps
// the two in step both ways.
#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

enum class ScrollbarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Scrollbar : public ComponentOf<Scrollbar, Selectable>, public IDragHandler, public IInitializePotentialDragHandler {
public:
    float value() const { return value_; }
    void setValue(float value);
    void setValueWithoutNotify(float value);
    float size() const { return size_; }
    void setSize(float size);
    ScrollbarDirection direction() const { return direction_; }
    void setDirection(ScrollbarDirection direction);
    RectTransform* handleRect() const { return handle_.get(); }
    void setHandleRect(RectTransform* rect);

    UiEvent<float>& onValueChanged() { return onValueChanged_; }

    void onPointerDown(PointerEventData& data) override;
    void onDrag(PointerEventData& data) override;
    void onInitializePotentialDrag(PointerEventData&) override {}

private:
    void set(float value, bool notify);
    void updateVisuals();
    void setFromPointer(Vector2 canvasPoint);

    float value_ = 0;
    float size_ = 0.2f;
    ScrollbarDirection direction_ = ScrollbarDirection::BottomToTop;
    Handle<RectTransform> handle_;
    UiEvent<float> onValueChanged_;
};

}  // namespace engine::ui
