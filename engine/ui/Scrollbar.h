// A scroll bar: a handle whose length is `size` (0..1 of the bar) and whose place is `value`
// (0..1). Pressing or dragging along the bar moves the handle; a scroll view linked to it keeps
// the two in step both ways.
#pragma once

#include "engine/ui/AxisValueControl.h"

namespace engine::ui {

class Scrollbar : public ComponentOf<Scrollbar, AxisValueControl> {
public:
    Scrollbar() : ComponentOf(AxisDirection::BottomToTop) {}

    float size() const { return size_; }
    void setSize(float size);

private:
    float clampValue(float value) const override;
    void updateVisuals() override;
    void setFromPointer(Vector2 canvasPoint) override;

    float size_ = 0.2f;
};

}  // namespace engine::ui
