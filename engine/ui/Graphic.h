// The base of everything the UI draws: a colour, whether pointer hit tests can land on it
// (raycastTarget), and the draw commands it adds for its rectangle. One graphic per node.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Geometry.h"
#include "engine/ui/DrawList.h"

namespace engine::ui {

class RectTransform;

class Graphic : public Component {
public:
    Color color() const { return color_; }
    void setColor(Color color);
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool value) { raycastTarget_ = value; }

    // The node's rectangle (every UI node has one; see createUiNode).
    RectTransform& rectTransform() const;

    // Adds this graphic's commands for `world` (its rectangle in canvas units).
    virtual void draw(std::vector<DrawCommand>& out, const Rect& world) = 0;
    // Whether a point (canvas units) inside the rectangle hits the graphic; the rectangle test
    // itself is the caller's.
    virtual bool hitTest(Vector2 /*canvasPoint*/, const Rect& /*world*/) const { return true; }

protected:
    virtual void onColorChanged() {}
    // Tells the UI that what this graphic draws changed; every setter that alters drawing calls it.
    void visibleChange();
    // Switching a graphic on or off changes the frame; subclasses that override these call them.
    void onEnable() override { visibleChange(); }
    void onDisable() override { visibleChange(); }

private:
    Color color_{1, 1, 1, 1};
    bool raycastTarget_ = true;
};

}  // namespace engine::ui
