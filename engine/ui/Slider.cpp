/*
 * Maps a value between two limits to a 0..1 position and back. Changing a limit or the rounding
 * puts the current value through `set` again and then redraws. A pointer position becomes a
 * fraction of the area, then a value through setNormalizedValue; updateVisuals takes the fraction
 * from normalizedValue and writes it as anchors.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"

namespace engine::ui {

// The limits may stand in either order, but std::clamp needs the lower one first.
float Slider::clampValue(float value) const {
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    value = std::clamp(value, lo, hi);
    if (whole_) value = std::round(value);
    return value;
}

void Slider::setMinValue(float value) {
    min_ = value;
    set(value_, true);
    // The place can change while the value does not: 5 in 0..10 sits at 0.5, but at 0.75 once the
    // minimum is -10.
    updateVisuals();
}

void Slider::setMaxValue(float value) {
    max_ = value;
    set(value_, true);
    updateVisuals();
}

void Slider::setWholeNumbers(bool value) {
    whole_ = value;
    set(value_, true);
    updateVisuals();
}

void Slider::setFillRect(RectTransform* rect) {
    fill_ = rect ? rect->handle<RectTransform>() : Handle<RectTransform>{};
    updateVisuals();
}

float Slider::normalizedValue() const {
    // Equal limits would divide by zero. Swapped limits still work: 2.5 between 10 and 0 gives
    // -7.5 / -10 = 0.75.
    if (max_ == min_) return 0;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::setNormalizedValue(float value) { setValue(min_ + (max_ - min_) * value); }

void Slider::updateVisuals() {
    int a = axis();
    float n = normalizedValue();
    if (RectTransform* fill = fill_.get()) {
        Vector2 min{0, 0}, max{1, 1};
        // Local y is up: bottom-to-top grows from anchor 0.
        if (reversed())
            setAxisValue(min, a, 1 - n);
        else
            setAxisValue(max, a, n);
        fill->setAnchors(min, max);
    }
    if (RectTransform* handle = handle_.get()) {
        // Only the anchors along the axis move; those across it stay as they were set on the
        // handle.
        Vector2 min = handle->anchorMin(), max = handle->anchorMax();
        float at = reversed() ? 1 - n : n;
        setAxisValue(min, a, at);
        setAxisValue(max, a, at);
        handle->setAnchors(min, max);
    }
}

void Slider::setFromPointer(Vector2 p) {
    // The area the handle moves in is the handle's parent (or the fill's, or the slider itself).
    RectTransform* area = nullptr;
    if (RectTransform* h = handle_.get()) area = h->parentRect();
    if (!area)
        if (RectTransform* f = fill_.get()) area = f->parentRect();
    if (!area) area = RectTransform::of(node());
    if (!area) return;
    Rect r = area->worldRect();
    float t;
    if (axis() == 0)
        t = r.width > 0 ? (p.x - r.x) / r.width : 0;
    else
        t = r.height > 0 ? (r.bottom() - p.y) / r.height : 0;  // canvas y is down, the slider grows up
    // A pointer outside the area counts as its nearest end. Reversing comes after that, so 0.25
    // becomes 0.75.
    t = std::clamp(t, 0.0f, 1.0f);
    if (reversed()) t = 1 - t;
    setNormalizedValue(t);
}

}  // namespace engine::ui
