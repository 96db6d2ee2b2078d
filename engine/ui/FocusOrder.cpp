/*
 * Builds the keyboard's focus list in three passes: it walks the root canvases for candidates,
 * raycasts at each one's centre to drop covered ones, and sorts the rest into rows. Rectangles are
 * in canvas units and are scaled to pixels only for the raycast. The list is built anew on each
 * call and holds plain node pointers, so it should be used at once and not kept. Scrolling a node
 * into view is a separate step that moves one enclosing scroll view.
 */
#include "engine/ui/FocusOrder.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {
namespace {

// A node counts as inside itself, and a null start gives false.
bool isInside(const Node* n, const Node& ancestor) {
    for (; n; n = n->parent())
        if (n == &ancestor) return true;
    return false;
}

bool isKeyboardWidget(const Selectable& s) {
    return dynamic_cast<const Button*>(&s) || dynamic_cast<const Toggle*>(&s) || dynamic_cast<const InputField*>(&s) ||
           dynamic_cast<const Dropdown*>(&s) || dynamic_cast<const Slider*>(&s);
}

struct Candidate {
    Node* node;
    Rect rect;
};

// An inactive node hides its whole subtree. Parents are added before their children, and the
// stable sorts keep that order for ties.
void collect(Node& node, std::vector<Candidate>& out) {
    if (!node.activeSelf()) return;
    if (RectTransform* rt = RectTransform::of(node)) {
        Selectable* s = rt->parts().selectable;
        if (s && s->isInteractable() && isKeyboardWidget(*s)) out.push_back({&node, rt->worldRect()});
    }
    for (const auto& child : node.children()) collect(*child, out);
}

}  // namespace

std::vector<Node*> focusOrder(Engine& engine) {
    std::vector<Node*> order;
    auto* ui = UiSystem::find(engine);
    if (!ui) return order;
    std::vector<Candidate> found;
    Rect screen{};
    for (Canvas* canvas : ui->drawOrder()) {
        if (!canvas->isRootCanvas()) continue;
        // The first root canvas with a positive width sets the screen bounds; later ones only add
        // candidates.
        if (screen.width <= 0)
            if (auto* rt = RectTransform::of(canvas->node())) screen = rt->worldRect();
        collect(canvas->node(), found);
    }
    const float scale = ui->primaryScaleFactor();
    std::vector<Candidate> reachable;
    for (const Candidate& c : found) {
        Vector2 at = c.rect.center();
        if (screen.width > 0 && (at.x < screen.x || at.x > screen.right())) continue;
        // A widget scrolled far up or down is tested at the nearest edge instead. On a screen from
        // 0 to 600, a centre at 900 is tested at 599.
        if (screen.height > 0) at.y = std::clamp(at.y, screen.y + 1, screen.bottom() - 1);
        // The hit is often a child, such as a label on a button, so the test below accepts
        // descendants as well as the widget.
        Node* hit = raycast(*ui, {at.x * scale, at.y * scale}).node;
        // Nothing there, the widget itself or what holds it (a list's viewport over a row scrolled
        // away): reachable. Anything else covers it.
        if (hit && !isInside(hit, *c.node) && !isInside(c.node, *hit)) continue;
        reachable.push_back(c);
    }
    // Rows: widgets whose vertical middles lie within half the height of the row's first one.
    std::stable_sort(reachable.begin(), reachable.end(),
                     [](const Candidate& a, const Candidate& b) { return a.rect.center().y < b.rect.center().y; });
    std::size_t start = 0;
    while (start < reachable.size()) {
        const Rect& first = reachable[start].rect;
        // The limit comes from the row's first widget, so a staggered line cannot chain into one
        // row. With a centre of 100 and a height of 40 it is 120: a centre at 115 joins, one at
        // 120 starts the next row.
        const float limit = first.center().y + std::max(first.height / 2, 1.0f);
        std::size_t end = start + 1;
        while (end < reachable.size() && reachable[end].rect.center().y < limit) ++end;
        std::stable_sort(reachable.begin() + static_cast<std::ptrdiff_t>(start),
                         reachable.begin() + static_cast<std::ptrdiff_t>(end),
                         [](const Candidate& a, const Candidate& b) { return a.rect.x < b.rect.x; });
        start = end;
    }
    order.reserve(reachable.size());
    for (const Candidate& c : reachable) order.push_back(c.node);
    return order;
}

void scrollIntoView(Node& node) {
    RectTransform* target = RectTransform::of(node);
    if (!target) return;
    for (Node* n = node.parent(); n; n = n->parent()) {
        auto* scroll = n->getComponent<ScrollRect>();
        // Disabled or horizontal-only scroll views are passed over, and the search goes on
        // outwards.
        if (!scroll || !scroll->isActiveAndEnabled() || !scroll->vertical()) continue;
        RectTransform* content = scroll->content();
        RectTransform* viewport = scroll->viewport();
        if (!content || !viewport) return;
        const Rect view = viewport->worldRect();
        const Rect item = target->worldRect();
        const Rect all = content->worldRect();
        const float room = all.height - view.height;
        // The content fits, so there is nothing to scroll; this also keeps the division by room
        // valid.
        if (room <= 0) return;
        // Canvas y grows downwards; the normalised position is 1 at the top.
        float shift = 0;
        if (item.y < view.y)
            shift = item.y - view.y;
        else if (item.bottom() > view.bottom())
            shift = item.bottom() - view.bottom();
        // Already fully in view, so the list and any movement it has are left alone.
        if (shift == 0) return;
        // How far the content's top should lie above the viewport's. With a view from 0 to 200,
        // content from -50 to 450 and an item ending at 260, the shift is 60 and this is 110; of a
        // room of 300, that gives a position of about 0.63.
        const float scrolled = view.y - all.y + shift;
        scroll->stopMovement();
        scroll->setVerticalNormalizedPosition(1 - std::clamp(scrolled / room, 0.0f, 1.0f));
        return;
    }
}

}  // namespace engine::ui
