// What a pointer event handler is told: where the pointer is and was pressed (canvas units,
// top-left origin, y down), how far it moved since the last event, and which pointer it is.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Handle.h"

namespace engine {
class Node;
}

namespace engine::ui {

struct PointerEventData {
    int pointerId = 0;
    Vector2 position;        // canvas units
    Vector2 pressPosition;   // canvas units, where the press began
    Vector2 delta;           // canvas units since the previous event of this pointer
    Vector2 screenPosition;  // screen pixels
    float scrollDelta = 0;   // wheel: positive moves content down
    bool dragging = false;
    Handle<Node> pressTarget;  // the node the press hit (the graphic's node)
};

}  // namespace engine::ui
