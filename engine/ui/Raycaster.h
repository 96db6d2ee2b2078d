// Finds the graphic a pointer lands on: the topmost in drawing order (later canvases, later
// siblings and children over their parents) among active nodes with an enabled graphic that is a
// raycast target, inside every mask above it, on canvases whose touch is switched on.
#pragma once

#include "engine/core/Geometry.h"

namespace engine {
class Node;
}

namespace engine::ui {

class Canvas;
class Graphic;
class UiSystem;

struct RaycastHit {
    Graphic* graphic = nullptr;
    Node* node = nullptr;
    Canvas* canvas = nullptr;  // the canvas drawn on its own that holds the hit
    explicit operator bool() const { return node != nullptr; }
};

// `screenPoint` in screen pixels.
RaycastHit raycast(UiSystem& ui, Vector2 screenPoint);

}  // namespace engine::ui
