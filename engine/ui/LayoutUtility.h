// Reads the layout sizes of a node from the layout elements on it: the element with the highest
// priority that gives a value (not negative) wins; without one, min and preferred are 0 and
// flexible is 0. The preferred size is never below the minimum.
#pragma once

#include "engine/ui/RectTransform.h"

namespace engine::ui::LayoutUtility {

float minSize(const RectTransform& rect, int axis);
float preferredSize(const RectTransform& rect, int axis);
float flexibleSize(const RectTransform& rect, int axis);

inline float minWidth(const RectTransform& r) { return minSize(r, 0); }
inline float minHeight(const RectTransform& r) { return minSize(r, 1); }
inline float preferredWidth(const RectTransform& r) { return preferredSize(r, 0); }
inline float preferredHeight(const RectTransform& r) { return preferredSize(r, 1); }
inline float flexibleWidth(const RectTransform& r) { return flexibleSize(r, 0); }
inline float flexibleHeight(const RectTransform& r) { return flexibleSize(r, 1); }

// True when `rect` takes part in its parent's layout group (active, not ignoring layout).
bool takesPartInLayout(const RectTransform& rect);

}  // namespace engine::ui::LayoutUtility
