// Clips the node's children to the node's rectangle (scroll view viewports). Unlike Mask it needs
// no graphic and always draws the node's own graphic.
#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

class RectMask2D : public ComponentOf<RectMask2D> {
protected:
    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine::ui
