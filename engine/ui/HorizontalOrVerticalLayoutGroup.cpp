/*
 * Computes sizes and positions for children in a line, one axis at a time. calcAlongAxis folds the
 * children's sizes into minimum, preferred and flexible totals and hands them to the base class;
 * setChildrenAlongAxis then divides the actual size of the rectangle. Along the line it reads
 * those totals back, so the calculation for an axis has to come before its placement. Both passes
 * get each child's figures from childSizes, which keeps their results consistent.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/LayoutUtility.h"

namespace engine::ui {

void HorizontalOrVerticalLayoutGroup::setSpacing(float spacing) {
    if (spacing == spacing_) return;
    spacing_ = spacing;
    markDirty();
}

// Index 0 is the horizontal axis and 1 the vertical. Setting a flag to the value it already has
// returns early, so no layout is marked dirty for it.
#define VK_LAYOUT_FLAG_SETTER(name, field, index)            \
    void HorizontalOrVerticalLayoutGroup::name(bool value) { \
        if (field[index] == value) return;                   \
        field[index] = value;                                \
        markDirty();                                         \
    }
VK_LAYOUT_FLAG_SETTER(setChildForceExpandWidth, forceExpand_, 0)
VK_LAYOUT_FLAG_SETTER(setChildForceExpandHeight, forceExpand_, 1)
VK_LAYOUT_FLAG_SETTER(setChildControlWidth, controlSize_, 0)
VK_LAYOUT_FLAG_SETTER(setChildControlHeight, controlSize_, 1)
VK_LAYOUT_FLAG_SETTER(setChildScaleWidth, useScale_, 0)
VK_LAYOUT_FLAG_SETTER(setChildScaleHeight, useScale_, 1)
#undef VK_LAYOUT_FLAG_SETTER

void HorizontalOrVerticalLayoutGroup::setReverseArrangement(bool value) {
    if (reverse_ == value) return;
    reverse_ = value;
    markDirty();
}

void HorizontalOrVerticalLayoutGroup::childSizes(const RectTransform& child, int axis, float& min, float& preferred,
                                                 float& flexible) const {
    if (!controlSize_[axis]) {
        // The group only moves such children: their own size is what they need.
        min = axisValue(child.sizeDelta(), axis);
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::minSize(child, axis);
        preferred = LayoutUtility::preferredSize(child, axis);
        flexible = LayoutUtility::flexibleSize(child, axis);
    }
    // Raises the flexible size to at least 1, so a child that already asks for 2 keeps its larger
    // share. This also applies to children the group does not size: their cell grows while they
    // keep their own size inside it.
    if (forceExpand_[axis]) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::calcAlongAxis(int axis, bool isVertical) {
    float combinedPadding = axis == 0 ? padding().horizontal() : padding().vertical();
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True when the axis runs across the line: a row (isVertical false) gives false for axis 0 and
    // true for axis 1.
    bool alongOtherAxis = isVertical != (axis == 1);
    const auto& children = rectChildren();
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        childSizes(*child, axis, min, preferred, flexible);
        if (useScale_[axis]) {
            float scale = axisValue(child->localScale(), axis);
            min *= scale;
            preferred *= scale;
            flexible *= scale;
        }
        // Across the line the children overlap in extent, so the largest one decides; along it
        // they add up.
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing_;
            totalPreferred += preferred + spacing_;
            totalFlexible += flexible;
        }
    }
    // The loop added a spacing after every child, one too many: three children with spacing 10
    // added 30 where only 20 lies between them. Without children there is none to take back.
    if (!alongOtherAxis && !children.empty()) {
        totalMin -= spacing_;
        totalPreferred -= spacing_;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    setLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::setChildrenAlongAxis(int axis, bool isVertical) {
    float size = axisValue(rectTransform().size(), axis);
    bool alongOtherAxis = isVertical != (axis == 1);
    float alignment = alignmentOnAxis(axis);
    const auto& children = rectChildren();
    std::size_t count = children.size();
    // Reversing changes only the order of visiting: with three children, i = 0 yields children[2].
    auto childAt = [&](std::size_t i) -> RectTransform& { return *children[reverse_ ? count - 1 - i : i]; };

    if (alongOtherAxis) {
        float inner = size - (axis == 0 ? padding().horizontal() : padding().vertical());
        for (std::size_t i = 0; i < count; ++i) {
            RectTransform& child = childAt(i);
            float min, preferred, flexible;
            childSizes(child, axis, min, preferred, flexible);
            float scale = useScale_[axis] ? axisValue(child.localScale(), axis) : 1.0f;
            // With inner 80, minimum 20 and preferred 50, an inflexible child gets 50 and a
            // flexible one 80. A minimum of 120 wins over both and overflows. The inner max keeps
            // the upper bound from falling below the lower, which std::clamp requires.
            float required = std::clamp(inner, min, flexible > 0 ? std::max(min, size) : std::max(min, preferred));
            float start = startOffset(axis, required * scale);
            if (controlSize_[axis]) {
                setChildAlongAxis(child, axis, start, required, scale);
            } else {
                float offsetInCell = (required - axisValue(child.sizeDelta(), axis)) * alignment;
                setChildPositionAlongAxis(child, axis, start + offsetInCell, scale);
            }
        }
        return;
    }

    float pos = axis == 0 ? padding().left : padding().top;
    float flexibleMultiplier = 0;
    float surplus = size - totalPreferredSize(axis);
    if (surplus > 0) {
        // With nothing flexible, the children are aligned as one block, padding excluded.
        // Otherwise the surplus is split per flexible unit: size 200, preferred 140 and flexible
        // total 3 give 20 per unit, so a child with flexible 2 grows by 40.
        if (totalFlexibleSize(axis) == 0)
            pos = startOffset(axis,
                              totalPreferredSize(axis) - (axis == 0 ? padding().horizontal() : padding().vertical()));
        else if (totalFlexibleSize(axis) > 0)
            flexibleMultiplier = surplus / totalFlexibleSize(axis);
    }
    float minMaxLerp = 0;
    // Totals of 100 minimum and 200 preferred in a size of 150 give 0.5, so a child between 20 and
    // 60 gets 40. Equal totals are skipped because they would divide by zero.
    if (totalMinSize(axis) != totalPreferredSize(axis))
        minMaxLerp =
            std::clamp((size - totalMinSize(axis)) / (totalPreferredSize(axis) - totalMinSize(axis)), 0.0f, 1.0f);

    for (std::size_t i = 0; i < count; ++i) {
        RectTransform& child = childAt(i);
        float min, preferred, flexible;
        childSizes(child, axis, min, preferred, flexible);
        float scale = useScale_[axis] ? axisValue(child.localScale(), axis) : 1.0f;
        float childSize = min + (preferred - min) * minMaxLerp + flexible * flexibleMultiplier;
        if (controlSize_[axis]) {
            setChildAlongAxis(child, axis, pos, childSize, scale);
        } else {
            // A child keeping its own size is aligned within its cell: 30 wide in a cell of 80 at
            // alignment 0.5 shifts by 25.
            float offsetInCell = (childSize - axisValue(child.sizeDelta(), axis)) * alignment;
            setChildPositionAlongAxis(child, axis, pos + offsetInCell, scale);
        }
        // childSize is unscaled, so the step to the next child applies the scale, matching the
        // scaled totals.
        pos += childSize * scale + spacing_;
    }
}

}  // namespace engine::ui
