// Clips the node's children to the shape of the node's rectangle: a rectangle, or the ellipse
// inscribed in it (round profile pictures). The node's own graphic is drawn unless
// showMaskGraphic is off; children outside the shape neither draw nor take pointer hits.
#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

enum class MaskShape { Rectangle, Oval };

class Mask : public ComponentOf<Mask> {
public:
    MaskShape shape() const { return shape_; }
    void setShape(MaskShape shape);
    bool showMaskGraphic() const { return showGraphic_; }
    void setShowMaskGraphic(bool value);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    MaskShape shape_ = MaskShape::Rectangle;
    bool showGraphic_ = true;
};

}  // namespace engine::ui
