/*
 * Applies colour changes, reporting the visible change before the subclass hook runs, and resolves
 * the rectangle that a graphic's node must have.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

void Graphic::setColor(Color color) {
    if (color == color_) return;
    color_ = color;
    visibleChange();
    onColorChanged();
}

void Graphic::visibleChange() { UiSystem::noteVisibleChange(engine()); }

RectTransform& Graphic::rectTransform() const { return RectTransform::required(node()); }

}  // namespace engine::ui
