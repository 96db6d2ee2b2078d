/*
 * Searches the canvases from the last drawn to the first and stops at the first one that yields a
 * hit. Within a canvas, visit() goes through the tree in drawing order and lets later hits
 * overwrite earlier ones. Masks and nested canvases cut off whole branches on the way.
 */
#include "engine/ui/Raycaster.h"

#include <vector>

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {
namespace {

// Scales the offset from the centre by the half axes, so the edge lies at distance 1. In a 100 by
// 100 rectangle at the origin, (75, 50) gives 0.25 and is inside, while the corner gives 2. Empty
// rectangles leave first, which avoids dividing by zero.
bool insideOval(Vector2 p, const Rect& r) {
    if (r.width <= 0 || r.height <= 0) return false;
    float dx = (p.x - (r.x + r.width / 2)) / (r.width / 2);
    float dy = (p.y - (r.y + r.height / 2)) / (r.height / 2);
    return dx * dx + dy * dy <= 1;
}

// Walks one canvas in drawing order; the last hit found is the topmost.
void visit(Node& node, const Canvas& canvas, Vector2 p, RaycastHit& hit) {
    if (!node.activeSelf()) return;
    RectTransform* rt = RectTransform::of(node);
    // Without a rectangle there is nothing to test here, but nodes further down may have one.
    if (!rt) {
        for (const auto& child : node.children()) visit(*child, canvas, p, hit);
        return;
    }
    const UiParts& parts = rt->parts();
    if (parts.canvas && parts.canvas != &canvas && parts.canvas->enabled()) {
        if (parts.canvas->overrideSorting() || !parts.canvas->touchEnabled()) return;
    }
    Rect world = rt->worldRect();
    bool inside = world.contains(p);
    Graphic* g = parts.graphic;
    if (g && g->enabled() && g->raycastTarget() && inside && g->hitTest(p, world)) {
        Mask* mask = parts.mask && parts.mask->enabled() ? parts.mask : nullptr;
        if (!mask || mask->shape() != MaskShape::Oval || insideOval(p, world)) {
            hit.graphic = g;
            hit.node = &node;
        }
    }
    // Nothing under a mask outside its shape can be hit.
    if (parts.rectMask && parts.rectMask->enabled() && !inside) return;
    if (parts.mask && parts.mask->enabled()) {
        if (parts.mask->shape() == MaskShape::Oval ? !insideOval(p, world) : !inside) return;
    }
    // Children come after their parent's own test, so a hit on a child replaces the parent's.
    for (const auto& child : node.children()) visit(*child, canvas, p, hit);
}

// visit() starts at the canvas's own node and sees nothing above it, so enclosing canvases with
// touch off are looked for here.
bool touchOnAlongTheWay(Canvas& canvas) {
    if (!canvas.touchEnabled()) return false;
    for (Node* n = canvas.node().parent(); n; n = n->parent())
        if (auto* c = n->getComponent<Canvas>(); c && c->enabled() && !c->touchEnabled()) return false;
    return true;
}

}  // namespace

RaycastHit raycast(UiSystem& ui, Vector2 screenPoint) {
    const std::vector<Canvas*>& order = ui.drawOrder();
    for (std::size_t i = order.size(); i-- > 0;) {
        Canvas* canvas = order[i];
        if (!touchOnAlongTheWay(*canvas)) continue;
        // Rectangles are in canvas units: at scale 2, screen x 300 becomes 150.
        float scale = canvas->scaleFactor();
        Vector2 p{screenPoint.x / scale, screenPoint.y / scale};
        RaycastHit hit;
        visit(canvas->node(), *canvas, p, hit);
        if (hit) {
            hit.canvas = canvas;
            return hit;
        }
    }
    return {};
}

}  // namespace engine::ui
