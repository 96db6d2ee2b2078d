#include "engine/ui/Graphic.h"

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Graphic::setColor(Color color) {
    if (color == color_) return;
    color_ = color;
    onColorChanged();
}

RectTransform& Graphic::rectTransform() const { return RectTransform::required(node()); }

}  // namespace engine::ui
