#include "engine/ui/Scrollbar.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace engine::ui {
namespace {

bool vertical(ScrollbarDirection d) {
    return d == ScrollbarDirection::BottomToTop || d == ScrollbarDirection::TopToBottom;
}
bool reversed(ScrollbarDirection d) {
    return d == ScrollbarDirection::RightToLeft || d == ScrollbarDirection::TopToBottom;
}

}  // namespace

void Scrollbar::setValue(float value) { set(value, true); }
void Scrollbar::setValueWithoutNotify(float value) { set(value, false); }

void Scrollbar::set(float value, bool notify) {
    value = std::clamp(value, 0.0f, 1.0f);
    if (value == value_) return;
    value_ = value;
    updateVisuals();
    if (notify) onValueChanged_.invoke(value_);
}

void Scrollbar::setSize(float size) {
    size_ = std::clamp(size, 0.0f, 1.0f);
    updateVisuals();
}

void Scrollbar::setDirection(ScrollbarDirection direction) {
    direction_ = direction;
    updateVisuals();
}

void Scrollbar::setHandleRect(RectTransform* rect) {
    handle_ = rect ? rect->handle<RectTransform>() : Handle<RectTransform>{};
    updateVisuals();
}

void Scrollbar::updateVisuals() {
    RectTransform* h = handle_.get();
    if (!h) return;
    int axis = vertical(direction_) ? 1 : 0;
    float start = value_ * (1 - size_);
    if (reversed(direction_)) start = 1 - start - size_;
    Vector2 min{0, 0}, max{1, 1};
    setAxisValue(min, axis, start);
    setAxisValue(max, axis, start + size_);
    h->setAnchors(min, max);
}

void Scrollbar::setFromPointer(Vector2 p) {
    RectTransform* area = handle_ ? handle_->parentRect() : nullptr;
    if (!area) area = RectTransform::of(node());
    if (!area) return;
    Rect r = area->worldRect();
    bool v = vertical(direction_);
    float length = v ? r.height : r.width;
    float travel = length * (1 - size_);
    if (travel <= 0) return;
    // The handle's centre follows the pointer.
    float along = v ? r.bottom() - p.y : p.x - r.x;
    float t = (along - length * size_ / 2) / travel;
    if (reversed(direction_)) t = 1 - t;
    setValue(t);
}

void Scrollbar::onPointerDown(PointerEventData& data) {
    Selectable::onPointerDown(data);
    if (isInteractable()) setFromPointer(data.position);
}

void Scrollbar::onDrag(PointerEventData& data) {
    if (isInteractable()) setFromPointer(data.position);
}

}  // namespace engine::ui
