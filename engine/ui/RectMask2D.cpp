#include "engine/ui/RectMask2D.h"

#include "engine/ui/UiSystem.h"

namespace engine::ui {

// A mask switched on or off clips differently.
void RectMask2D::onEnable() { UiSystem::noteVisibleChange(engine()); }
void RectMask2D::onDisable() { UiSystem::noteVisibleChange(engine()); }

}  // namespace engine::ui
