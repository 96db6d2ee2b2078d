/*
 * Maps a value and a handle size, both 0..1, to anchors for the handle, and a pointer position
 * back to a value. Both ways share one rule: the value runs over the part of the bar the handle
 * leaves free, 1 - size, so updateVisuals and setFromPointer must change together.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>

#include "engine/core/Node.h"

namespace engine::ui {

float Scrollbar::clampValue(float value) const { return std::clamp(value, 0.0f, 1.0f); }

void Scrollbar::setSize(float size) {
    size_ = std::clamp(size, 0.0f, 1.0f);
    updateVisuals();
}

void Scrollbar::updateVisuals() {
    RectTransform* h = handle_.get();
    if (!h) return;
    // Value 0.5 with size 0.2 starts at 0.4, so the handle spans 0.4 to 0.6; value 1 ends exactly
    // at 1.
    float start = value_ * (1 - size_);
    if (reversed()) start = 1 - start - size_;
    Vector2 min{0, 0}, max{1, 1};
    setAxisValue(min, axis(), start);
    setAxisValue(max, axis(), start + size_);
    h->setAnchors(min, max);
}

void Scrollbar::setFromPointer(Vector2 p) {
    RectTransform* area = handle_ ? handle_->parentRect() : nullptr;
    if (!area) area = RectTransform::of(node());
    if (!area) return;
    Rect r = area->worldRect();
    bool v = axis() == 1;
    float length = v ? r.height : r.width;
    float travel = length * (1 - size_);
    // A handle as long as the bar has nowhere to go: the value stays and the division below is
    // avoided.
    if (travel <= 0) return;
    // The handle's centre follows the pointer.
    float along = v ? r.bottom() - p.y : p.x - r.x;
    // On a bar of 100 with size 0.2, travel is 80 and a pointer at 50 gives (50 - 10) / 80 = 0.5.
    float t = (along - length * size_ / 2) / travel;
    if (reversed()) t = 1 - t;
    setValue(t);
}

}  // namespace engine::ui
