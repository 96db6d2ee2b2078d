/*
 * Stores the mask's settings and reports a visible change to the UI system when one takes a new
 * value or the mask is switched; it marks no layout.
 */
#include "engine/ui/Mask.h"

#include "engine/ui/UiSystem.h"

namespace engine::ui {

void Mask::setShape(MaskShape shape) {
    if (shape == shape_) return;
    shape_ = shape;
    UiSystem::noteVisibleChange(engine());
}

void Mask::setShowMaskGraphic(bool value) {
    if (value == showGraphic_) return;
    showGraphic_ = value;
    UiSystem::noteVisibleChange(engine());
}

// A mask switched on or off clips differently.
void Mask::onEnable() { UiSystem::noteVisibleChange(engine()); }
void Mask::onDisable() { UiSystem::noteVisibleChange(engine()); }

}  // namespace engine::ui
