/*
 * Drives the UI the way a finger would and reports what is on it. Canvas positions are multiplied
 * by the primary scale factor to get the screen pixels that the raycast and the EventSystem are
 * given, and taps and drags go to the EventSystem as Down, Move and Up events. Text search and
 * describe() read the node tree instead. Without an installed UI, events go nowhere and
 * engine-wide lookups return null.
 */
#include "engine/ui/UiDriver.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {
namespace {

float scaleOf(Engine& engine) {
    auto* ui = UiSystem::find(engine);
    return ui ? ui->primaryScaleFactor() : 1.0f;
}

void send(Engine& engine, PointerAction action, Vector2 canvas, int id) {
    auto* events = EventSystem::find(engine);
    if (!events) return;
    // With a scale factor of 2, canvas point (100, 50) is sent as pixel (200, 100).
    float s = scaleOf(engine);
    PointerEvent e;
    e.action = action;
    e.pointerId = id;
    e.x = canvas.x * s;
    e.y = canvas.y * s;
    events->processPointerEvent(e);
}

// `n` itself counts as inside; a null `n` does not.
bool isInside(const Node* n, const Node& ancestor) {
    for (; n; n = n->parent())
        if (n == &ancestor) return true;
    return false;
}

Node* findIn(Node& node, std::string_view text) {
    if (!node.activeInHierarchy()) return nullptr;
    if (auto* t = node.getComponent<Text>(); t && t->enabled() && t->visibleText() == text) return &node;
    for (const auto& child : node.children())
        if (Node* found = findIn(*child, text)) return found;
    return nullptr;
}

}  // namespace

Node* hitTest(Engine& engine, Vector2 canvasPoint) {
    auto* ui = UiSystem::find(engine);
    if (!ui) return nullptr;
    float s = ui->primaryScaleFactor();
    return raycast(*ui, {canvasPoint.x * s, canvasPoint.y * s}).node;
}

bool tap(Engine& engine, Node& node) {
    RectTransform* rt = RectTransform::of(node);
    // Nothing is sent for a node that is inactive or has no rectangle.
    if (!rt || !node.activeInHierarchy()) return false;
    Vector2 at = rt->worldRect().center();
    // Asked before the tap, because listeners run by the tap may move, hide or destroy nodes,
    // `node` and `hit` included.
    Node* hit = hitTest(engine, at);
    // A label that takes no hits itself is on target when the button under it takes the tap.
    bool onNode = hit && (isInside(hit, node) || isInside(&node, *hit));
    // The tap goes out even when something else covers `node`; the result tells the caller.
    tapAt(engine, at);
    return onNode;
}

void tapAt(Engine& engine, Vector2 canvasPoint, int pointerId) {
    send(engine, PointerAction::Down, canvasPoint, pointerId);
    send(engine, PointerAction::Up, canvasPoint, pointerId);
}

void drag(Engine& engine, Vector2 from, Vector2 to, int steps, int pointerId) {
    // Keeps the division below from being by zero.
    if (steps < 1) steps = 1;
    send(engine, PointerAction::Down, from, pointerId);
    for (int i = 1; i <= steps; ++i) {
        // From x = 0 to x = 100 in 4 steps the moves land at 25, 50, 75 and 100, so the release
        // comes where the last move ended.
        float t = static_cast<float>(i) / static_cast<float>(steps);
        send(engine, PointerAction::Move, from + (to - from) * t, pointerId);
    }
    send(engine, PointerAction::Up, to, pointerId);
}

Node* findNodeByText(Node& root, std::string_view text) { return findIn(root, text); }

Node* findNodeByText(Engine& engine, std::string_view text) {
    auto* ui = UiSystem::find(engine);
    if (!ui) return nullptr;
    // Nested canvases are reached through their root's tree; starting from them as well would
    // search them twice.
    for (Canvas* canvas : ui->drawOrder())
        if (canvas->isRootCanvas())
            if (Node* found = findIn(canvas->node(), text)) return found;
    return nullptr;
}

NodeDescription describe(const Node& node) {
    NodeDescription d;
    d.name = node.name();
    d.path = node.path();
    d.activeSelf = node.activeSelf();
    d.activeInHierarchy = node.activeInHierarchy();
    if (auto* rt = RectTransform::of(node)) {
        d.hasRect = true;
        d.rect = rt->worldRect();
    }
    if (auto* t = node.getComponent<Text>()) d.text = t->visibleText();
    // The first match names the widget: a node with both a Button and a Toggle is described as a
    // Button.
    if (auto* b = node.getComponent<Button>()) {
        d.widget = "Button";
        d.interactable = b->isInteractable();
    } else if (auto* tg = node.getComponent<Toggle>()) {
        d.widget = "Toggle";
        d.interactable = tg->isInteractable();
        d.isOn = tg->isOn();
    } else if (auto* f = node.getComponent<InputField>()) {
        d.widget = "InputField";
        d.interactable = f->isInteractable();
        // A password shows as three asterisks whatever its length, so the dump reveals neither the
        // text nor its size; an empty field gives an empty value.
        d.value = f->contentType() == ContentType::Password ? std::string(f->text().size() ? "***" : "") : f->text();
    } else if (auto* dd = node.getComponent<Dropdown>()) {
        d.widget = "Dropdown";
        d.interactable = dd->isInteractable();
        const auto& options = dd->options();
        // An out-of-range selection leaves `d.value` unset instead of reading past the options.
        if (dd->value() >= 0 && dd->value() < static_cast<int>(options.size()))
            d.value = options[static_cast<std::size_t>(dd->value())].text;
    } else if (auto* s = node.getComponent<Slider>()) {
        d.widget = "Slider";
        d.interactable = s->isInteractable();
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(s->value()));
        d.value = buffer;
    } else if (auto* sr = node.getComponent<ScrollRect>()) {
        d.widget = "ScrollRect";
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(sr->verticalNormalizedPosition()));
        d.value = buffer;
    }
    return d;
}

}  // namespace engine::ui
