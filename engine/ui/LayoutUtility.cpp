/*
 * Answers size questions by scanning the layout elements on a node. Nothing is kept here between
 * calls, so the rebuilder can read the same node before and after an inputs pass and compare the
 * results.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <limits>

#include "engine/core/Node.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/ILayoutIgnorer.h"

namespace engine::ui::LayoutUtility {
namespace {

enum class Property { MinW, PrefW, FlexW, MinH, PrefH, FlexH };

float read(const ILayoutElement& e, Property p) {
    switch (p) {
        case Property::MinW: return e.minWidth();
        case Property::PrefW: return e.preferredWidth();
        case Property::FlexW: return e.flexibleWidth();
        case Property::MinH: return e.minHeight();
        case Property::PrefH: return e.preferredHeight();
        case Property::FlexH: return e.flexibleHeight();
    }
    return -1;
}

// Picks one property by priority, the larger value winning a tie. Priority 0 elements giving 80
// and 120 yield 120; a priority 1 element giving 50 then overrides both, whatever the order of the
// list.
float property(const RectTransform& rect, Property p, float fallback) {
    int bestPriority = std::numeric_limits<int>::min();
    float value = fallback;
    bool found = false;
    for (const auto& entry : rect.parts().elements) {
        if (!entry.component->enabled()) continue;
        int priority = entry.element->layoutPriority();
        if (found && priority < bestPriority) continue;
        float v = read(*entry.element, p);
        // Skipped before its priority is recorded, so an element that leaves this property unset
        // does not hide a lower one that sets it.
        if (v < 0) continue;
        if (!found || priority > bestPriority) {
            value = v;
            bestPriority = priority;
            found = true;
        } else if (v > value) {
            value = v;
        }
    }
    return value;
}

}  // namespace

float minSize(const RectTransform& rect, int axis) {
    return property(rect, axis == 0 ? Property::MinW : Property::MinH, 0);
}

float preferredSize(const RectTransform& rect, int axis) {
    float min = minSize(rect, axis);
    // A minimum of 100 with a preferred size of 60 gives 100.
    return std::max(min, property(rect, axis == 0 ? Property::PrefW : Property::PrefH, 0));
}

float flexibleSize(const RectTransform& rect, int axis) {
    return property(rect, axis == 0 ? Property::FlexW : Property::FlexH, 0);
}

bool takesPartInLayout(const RectTransform& rect) {
    if (!rect.node().activeInHierarchy()) return false;
    const UiParts& parts = rect.parts();
    // A disabled ignorer does not count, so its node stays in the group.
    if (parts.ignorer && parts.ignorerComponent->enabled() && parts.ignorer->ignoreLayout()) return false;
    return true;
}

}  // namespace engine::ui::LayoutUtility
