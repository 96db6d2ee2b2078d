// The root of a UI tree. A root canvas covers the screen: its rectangle is the screen size in canvas
// units (through a CanvasScaler on the same node, if any). Canvases are drawn and hit-tested back to
// front by sort order. A nested canvas is part of its parent's tree unless it overrides the sorting
// (an opened dropdown list floats above its later siblings that way). Switching touch off makes the
// canvas's whole tree invisible to pointer hit tests while it still draws.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Geometry.h"

namespace engine::ui {

class Canvas final : public ComponentOf<Canvas> {
public:
    int sortOrder() const { return sortOrder_; }
    void setSortOrder(int order);
    bool overrideSorting() const { return overrideSorting_; }
    void setOverrideSorting(bool value);

    bool touchEnabled() const { return touchEnabled_; }
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }

    // No canvas above it in the tree.
    bool isRootCanvas() const;
    // Root canvases and nested ones that override the sorting.
    bool drawsOnItsOwn() const;
    // The sort order that places it among the canvases drawn on their own.
    int effectiveSortOrder() const;
    // The topmost canvas of this tree (itself for a root canvas).
    Canvas& rootCanvas();

    // Screen pixels per canvas unit (a nested canvas reports its root's).
    float scaleFactor();
    // Sizes a root canvas's rectangle from the screen and the scaler; nested canvases are left alone.
    void refreshSize();

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    int sortOrder_ = 0;
    bool overrideSorting_ = false;
    bool touchEnabled_ = true;
    float scaleFactor_ = 1;
};

}  // namespace engine::ui
