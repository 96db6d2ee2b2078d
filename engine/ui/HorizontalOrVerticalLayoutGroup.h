// The shared algorithm of the horizontal and vertical layout groups: children in a row (or column)
// with spacing; along the main axis each child gets its minimum, then up to its preferred size as
// room allows, then a share of what is left by its flexible size; across, the inner size clamped to
// its minimum and (if not flexible) its preferred size. "Control child size" lets the group set the
// children's sizes (otherwise it only moves them); "force expand" makes every child flexible.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void setSpacing(float spacing);
    bool childForceExpandWidth() const { return forceExpand_[0]; }
    bool childForceExpandHeight() const { return forceExpand_[1]; }
    void setChildForceExpandWidth(bool value);
    void setChildForceExpandHeight(bool value);
    bool childControlWidth() const { return controlSize_[0]; }
    bool childControlHeight() const { return controlSize_[1]; }
    void setChildControlWidth(bool value);
    void setChildControlHeight(bool value);
    bool childScaleWidth() const { return useScale_[0]; }
    bool childScaleHeight() const { return useScale_[1]; }
    void setChildScaleWidth(bool value);
    void setChildScaleHeight(bool value);
    bool reverseArrangement() const { return reverse_; }
    void setReverseArrangement(bool value);

protected:
    void calcAlongAxis(int axis, bool isVertical);
    void setChildrenAlongAxis(int axis, bool isVertical);

private:
    void childSizes(const RectTransform& child, int axis, float& min, float& preferred, float& flexible) const;

    float spacing_ = 0;
    bool forceExpand_[2] = {true, true};
    bool controlSize_[2] = {true, true};
    bool useScale_[2] = {false, false};
    bool reverse_ = false;
};

}  // namespace engine::ui
