// Sizes its own node to the minimum or preferred size its layout elements report (a text, or a
// layout group over its children), per axis; unconstrained axes are left alone. The node grows from
// its pivot, so a pivot at the top makes a box grow downwards.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/ILayoutController.h"

namespace engine::ui {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter : public ComponentOf<ContentSizeFitter>, public ILayoutSelfController {
public:
    FitMode horizontalFit() const { return fit_[0]; }
    FitMode verticalFit() const { return fit_[1]; }
    void setHorizontalFit(FitMode mode);
    void setVerticalFit(FitMode mode);

    void setLayoutHorizontal() override { fitAlong(0); }
    void setLayoutVertical() override { fitAlong(1); }

protected:
    void onEnable() override { markDirty(); }
    void onDisable() override { markDirty(); }

private:
    void fitAlong(int axis);
    void markDirty();

    FitMode fit_[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace engine::ui
