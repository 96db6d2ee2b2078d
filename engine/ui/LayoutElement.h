// Overrides the layout sizes of its node: minimum, preferred and flexible width and height (negative
// = not set, so other elements on the node speak), a priority above the built-in elements, and
// ignoreLayout to keep the node out of its parent's group.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/ILayoutIgnorer.h"

namespace engine::ui {

class LayoutElement : public ComponentOf<LayoutElement>, public ILayoutElement, public ILayoutIgnorer {
public:
    bool ignoreLayout() const override { return ignoreLayout_; }
    void setIgnoreLayout(bool value);

    void calculateLayoutInputHorizontal() override {}
    void calculateLayoutInputVertical() override {}
    float minWidth() const override { return minWidth_; }
    float preferredWidth() const override { return preferredWidth_; }
    float flexibleWidth() const override { return flexibleWidth_; }
    float minHeight() const override { return minHeight_; }
    float preferredHeight() const override { return preferredHeight_; }
    float flexibleHeight() const override { return flexibleHeight_; }
    int layoutPriority() const override { return priority_; }

    void setMinWidth(float v) { set(minWidth_, v); }
    void setPreferredWidth(float v) { set(preferredWidth_, v); }
    void setFlexibleWidth(float v) { set(flexibleWidth_, v); }
    void setMinHeight(float v) { set(minHeight_, v); }
    void setPreferredHeight(float v) { set(preferredHeight_, v); }
    void setFlexibleHeight(float v) { set(flexibleHeight_, v); }
    void setLayoutPriority(int priority);

protected:
    void onEnable() override { markDirty(); }
    void onDisable() override { markDirty(); }

private:
    void set(float& field, float value);
    void markDirty();

    bool ignoreLayout_ = false;
    float minWidth_ = -1, preferredWidth_ = -1, flexibleWidth_ = -1;
    float minHeight_ = -1, preferredHeight_ = -1, flexibleHeight_ = -1;
    int priority_ = 1;
};

}  // namespace engine::ui
