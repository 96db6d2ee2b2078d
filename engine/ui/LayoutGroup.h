// The base of layout groups: padding, child alignment, the list of children that take part
// (active, not ignoring layout, in child order) and the totals a group reports to its own parent.
// Subclasses compute the totals in calculateLayoutInput* and place children with setChildAlongAxis
// in setLayout*; a custom layout derives from this class and takes part in both passes the same way.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Geometry.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/ILayoutWatcher.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
    friend bool operator==(const Padding&, const Padding&) = default;
};

// Where the children sit when they do not fill the group, row by row from the top-left.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup, public ILayoutWatcher {
public:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup& other);

    const Padding& padding() const { return padding_; }
    void setPadding(const Padding& padding);
    TextAnchor childAlignment() const { return alignment_; }
    void setChildAlignment(TextAnchor alignment);

    // ILayoutElement: the group's totals, computed in calculateLayoutInput*. The list of children
    // is already collected when these run.
    void calculateLayoutInputHorizontal() override {}
    void calculateLayoutInputVertical() override {}
    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }
    int layoutPriority() const override { return 0; }

    bool layoutInputsChanged() const override;
    bool childrenMoved() const override;

    RectTransform& rectTransform() const;

    // Bookkeeping the layout rebuilder does around the group's own code: the children that take
    // part, collected before the horizontal input pass, and the group's size after placing, so that
    // a resize from outside is noticed. Subclasses need not call these.
    void collectChildren();
    void notePlaced();
    // The children laid out in the current pass.
    const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }

protected:
    void onEnable() override;
    void onDisable() override;

    void setLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float totalMinSize(int axis) const { return totalMin_[axis]; }
    float totalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float totalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
    // 0 for left/top, 0.5 for centre, 1 for right/bottom.
    float alignmentOnAxis(int axis) const;
    // Where a block of `requiredSpaceWithoutPadding` starts along `axis` for the child alignment.
    float startOffset(int axis, float requiredSpaceWithoutPadding) const;
    // Places a child along one axis: `pos` from the group's left (axis 0) or top (axis 1) edge.
    void setChildAlongAxis(RectTransform& child, int axis, float pos, float size, float scale = 1);
    // Moves a child along one axis keeping its size.
    void setChildPositionAlongAxis(RectTransform& child, int axis, float pos, float scale = 1);
    void markDirty();

private:
    Padding padding_;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    std::vector<RectTransform*> rectChildren_;
    // Every child as of the last collection, taking part or not: a different list means a move.
    std::vector<const Node*> seenChildren_;
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
    Vector2 placedSize_{-1, -1};
};

}  // namespace engine::ui
