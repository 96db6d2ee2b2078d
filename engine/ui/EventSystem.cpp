/*
 * Each pointer event is raycast to a node, and the handlers for it are looked up from that node
 * towards the root. A press stores its chosen nodes in a per-pointer slot, which later moves and
 * the release read instead of searching again. Selection, hover, press and open dropdown are held
 * as handles and resolved at each use, so a destroyed node reads as null. In the Input stage,
 * pointer events run first, then the back key, then typing into the selected field, then
 * navigation keys, so each step sees the selection left by the one before.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Node.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/FocusOrder.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {
namespace {

// A switched-off component does not count, so a node whose matching handlers are all disabled is
// passed over and the search goes on to its parent.
template <class Handler>
bool handles(const Node& node) {
    for (const auto& c : node.components())
        if (dynamic_cast<Handler*>(c.get()) && c->isActiveAndEnabled()) return true;
    return false;
}

// The nearest node from `start` up that handles the event.
template <class Handler>
Node* handlerNode(Node* start) {
    for (Node* n = start; n; n = n->parent())
        if (handles<Handler>(*n)) return n;
    return nullptr;
}

// Calls `call` on every enabled handler on `node`. Handlers may change the tree, so the
// components are counted once and each is checked again before its call.
template <class Handler, class Call>
void execute(Node* node, Call call) {
    // Null is allowed, so callers can pass a failed lookup or an expired handle straight in.
    if (!node) return;
    Handle<Node> guard = node->handle();
    std::size_t count = node->components().size();
    // The guard is tested before each step because a handler may destroy the node, and its
    // component list must not be read after that.
    for (std::size_t i = 0; i < count && guard; ++i) {
        Component* c = node->components()[i].get();
        auto* h = dynamic_cast<Handler*>(c);
        if (h && c->isActiveAndEnabled()) call(*h);
    }
}

}  // namespace

// Without a UI system the factor is 1, which leaves pixels and canvas units equal.
float EventSystem::canvasScale() const {
    auto* ui = UiSystem::find(engine_);
    return ui ? ui->primaryScaleFactor() : 1.0f;
}

// Finds the slot by pointer id or adds one. Slots are not removed after a release, so a returning
// id reuses its own.
EventSystem::PointerState& EventSystem::state(int id) {
    for (auto& s : pointers_)
        if (s.id == id) return s;
    pointers_.push_back({});
    pointers_.back().id = id;
    return pointers_.back();
}

// The delta runs from the last recorded canvas position: from (10, 10) to (14, 10) it is (4, 0).
// The press target is the raw hit node, which may be a child of the node whose handler is called.
PointerEventData EventSystem::makeData(const PointerState& s, Vector2 screen, Vector2 canvas) const {
    PointerEventData d;
    d.pointerId = s.id;
    d.screenPosition = screen;
    d.position = canvas;
    d.pressPosition = s.pressCanvas;
    d.delta = canvas - s.lastCanvas;
    d.dragging = s.dragging;
    d.pressTarget = s.hitNode;
    return d;
}

// Being selected is not enough: the field must also report itself focused, otherwise this returns
// null.
InputField* EventSystem::focusedInputField() const {
    Node* node = selected_.get();
    auto* field = node ? node->getComponent<InputField>() : nullptr;
    return field && field->isFocused() ? field : nullptr;
}

// The new selection is stored before any handler runs, so onDeselect already sees it through
// selected(). Selecting the same node again tells nobody.
void EventSystem::setSelected(Node* node) {
    if (node == selected_.get()) return;
    Node* previous = selected_.get();
    selected_ = node ? node->handle() : Handle<Node>{};
    execute<IDeselectHandler>(previous, [](IDeselectHandler& h) { h.onDeselect(); });
    // An onDeselect handler may itself have changed the selection. This check then skips onSelect
    // for a node that is no longer the selected one.
    if (node && selected_.get() == node) execute<ISelectHandler>(node, [](ISelectHandler& h) { h.onSelect(); });
}

// Only a Selectable is told about hovering. The node is remembered even without one, which
// pointerOverClickable() relies on.
void EventSystem::setHovered(Node* node) {
    Node* previous = hovered_.get();
    if (node == previous) return;
    hovered_ = node ? node->handle() : Handle<Node>{};
    if (previous)
        if (auto* s = previous->getComponent<Selectable>()) s->setHovered(false);
    if (node)
        if (auto* s = node->getComponent<Selectable>()) s->setHovered(true);
}

// Becomes false once a drag passes to another node, because processPointerEvent() then resets
// pressNode while the pointer is still down.
bool EventSystem::isPressing(const Node& node) const {
    for (const auto& s : pointers_)
        if (s.down && s.pressNode.get() == &node) return true;
    return false;
}

bool EventSystem::pointerOverClickable() const {
    Node* node = hovered_.get();
    if (!node || !node->activeInHierarchy()) return false;
    auto* s = node->getComponent<Selectable>();
    // A node without a Selectable still counts, since the hovered node was chosen for having a
    // click handler. A Selectable can veto this by not being interactable.
    return !s || s->isInteractable();
}

void EventSystem::setFocusVisible(bool visible) { focusVisible_ = visible; }

std::uint64_t EventSystem::interactionSignature() const {
    // Addresses mixed into one value; a collision only costs a frame drawn late.
    std::uint64_t h = 1469598103934665603ull;
    // The multiplication after each value makes the order count, so the same node as hover and as
    // focus mixes in differently.
    auto mix = [&h](const void* p, std::uint64_t extra = 0) {
        h ^= reinterpret_cast<std::uintptr_t>(p) + extra;
        h *= 1099511628211ull;
    };
    const Node* hover = hovered_.get();
    const Selectable* s = hover ? hover->getComponent<Selectable>() : nullptr;
    // The extra 1 changes the result when the hovered widget turns interactable or not while the
    // mouse stays on it.
    mix(hover, s && s->isInteractable() ? 1 : 0);
    // A press asks for its own frame when it comes from a finger or from a mouse that has moved
    // over the window (a real mouse always has). A scripted tap, pointer 0 that never moved,
    // does not: its frames stay the frames a script has always seen.
    for (const auto& p : pointers_)
        if (p.down && (p.id != 0 || hover)) mix(p.pressNode.get());
    mix(visibleFocus());
    return h;
}

// An inactive node stays selected but gives null here, so it shows no ring and cannot be activated
// by key.
Node* EventSystem::visibleFocus() const {
    Node* node = selected_.get();
    return focusVisible_ && node && node->activeInHierarchy() ? node : nullptr;
}

bool EventSystem::moveFocus(int step) {
    std::vector<Node*> order = focusOrder(engine_);
    // Besides reporting that nothing can be focused, this keeps the modulo below from dividing by
    // zero.
    if (order.empty()) return false;
    const auto n = static_cast<std::ptrdiff_t>(order.size());
    auto at = std::find(order.begin(), order.end(), selected_.get()) - order.begin();
    std::ptrdiff_t next = 0;
    // An index of n means the selection is null or not in the list, for example covered by a
    // dialog, so the walk starts from an end.
    if (at == n)
        next = step >= 0 ? 0 : n - 1;
    else
        next = ((at + step) % n + n) % n;
    focus(*order[static_cast<std::size_t>(next)]);
    return true;
}

// An input field is activated through its own method instead of being selected directly here.
void EventSystem::focus(Node& node) {
    if (auto* field = node.getComponent<InputField>())
        field->activateInputField();
    else
        setSelected(&node);
    setFocusVisible(true);
    scrollIntoView(node);
}

bool EventSystem::activateFocus() {
    Node* node = visibleFocus();
    return node && activate(*node);
}

// Only click handlers are called, with no pointer down or up around them. Position and press
// position are both the centre of the node's rectangle, so a handler that reads them sees a click
// that did not move.
bool EventSystem::activate(Node& node) {
    if (!node.activeInHierarchy()) return false;
    if (auto* field = node.getComponent<InputField>()) {
        field->activateInputField();
        return true;
    }
    if (!handles<IPointerClickHandler>(node)) return false;
    PointerEventData data;
    if (auto* rt = RectTransform::of(node)) data.position = data.pressPosition = rt->worldRect().center();
    data.pressTarget = node.handle();
    execute<IPointerClickHandler>(&node, [&](IPointerClickHandler& h) { h.onPointerClick(data); });
    return true;
}

void EventSystem::processNavigationKeys(Input& input) {
    // A field being typed into keeps its keys; only Tab leaves it.
    const bool typing = focusedInputField() != nullptr;
    // A copy of the list, so consuming keys in the loop does not disturb the iteration.
    const std::vector<Key> keys = input.keysDown();
    for (Key key : keys) {
        const std::uint8_t mods = input.modifiersOf(key);
        bool used = false;
        switch (key) {
            case Key::Tab:
                // Modifiers must match exactly: Tab with anything other than Shift alone is left
                // for others.
                if (mods == ModNone || mods == ModShift) used = moveFocus(mods == ModShift ? -1 : 1);
                break;
            case Key::Up:
            case Key::Down:
                if (!typing && mods == ModNone) used = moveFocus(key == Key::Up ? -1 : 1);
                break;
            case Key::Return:
            case Key::KeypadEnter:
            case Key::Space:
                if (!typing && mods == ModNone) used = activateFocus();
                break;
            default: break;
        }
        // Tab out of a field is still told to the screen (a form that moves on by itself).
        if (used && !(typing && key == Key::Tab)) input.consumeKey(key);
    }
}

void EventSystem::processPointerEvent(const PointerEvent& event) {
    auto* ui = UiSystem::find(engine_);
    if (!ui) return;
    Vector2 screen{event.x, event.y};
    float scale = canvasScale();
    Vector2 canvas{screen.x / scale, screen.y / scale};
    PointerState& s = state(event.pointerId);

    switch (event.action) {
        case PointerAction::Down: {
            setFocusVisible(false);
            RaycastHit hit = raycast(*ui, screen);
            // Clears whatever an earlier press left behind, even one that never got its release.
            s = PointerState{};
            s.id = event.pointerId;
            s.down = true;
            s.eligibleForClick = true;
            s.pressScreen = screen;
            s.pressCanvas = canvas;
            s.lastCanvas = canvas;
            s.hitNode = hit.node ? hit.node->handle() : Handle<Node>{};
            // Pressing somewhere else than the selection ends it (an input field loses focus).
            Node* selectable = handlerNode<ISelectHandler>(hit.node);
            // This only ends the old selection; the pressed node is not selected here. Pressing
            // inside the selected node, such as on a child of it, keeps the selection.
            if (selectable != selected_.get()) setSelected(nullptr);

            PointerEventData data = makeData(s, screen, canvas);
            Node* press = handlerNode<IPointerDownHandler>(hit.node);
            execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.onPointerDown(data); });
            Node* click = handlerNode<IPointerClickHandler>(hit.node);
            // A node that takes clicks but has no down handler above the hit still becomes the
            // pressed node, or its click could not match on release.
            if (!press) press = click;
            s.pressNode = press ? press->handle() : Handle<Node>{};
            s.clickNode = click ? click->handle() : Handle<Node>{};
            Node* drag = handlerNode<IDragHandler>(hit.node);
            s.dragNode = drag ? drag->handle() : Handle<Node>{};
            // Told at the press itself, before any movement, whether or not a drag follows.
            execute<IInitializePotentialDragHandler>(
                drag, [&](IInitializePotentialDragHandler& h) { h.onInitializePotentialDrag(data); });
            break;
        }
        case PointerAction::Move: {
            if (!s.down) {
                // The mouse (not a finger) moving freely: what it rests over is hovered.
                if (event.pointerId == 0) setHovered(handlerNode<IPointerClickHandler>(raycast(*ui, screen).node));
                break;
            }
            PointerEventData data = makeData(s, screen, canvas);
            if (!s.dragging && s.dragNode) {
                Vector2 moved = screen - s.pressScreen;
                // Measured in screen pixels, so the canvas scale does not alter it. With a
                // threshold of 10, a move of (6, 8) has length 10 and starts the drag.
                if (std::sqrt(moved.x * moved.x + moved.y * moved.y) >= dragThreshold_) {
                    s.dragging = true;
                    data.dragging = true;
                    // The drag is measured from the press, so the threshold is not lost.
                    PointerEventData begin = data;
                    begin.position = s.pressCanvas;
                    begin.delta = {};
                    execute<IBeginDragHandler>(s.dragNode.get(), [&](IBeginDragHandler& h) { h.onBeginDrag(begin); });
                    // When another node takes the drag, the pressed one is released early and
                    // loses its click. If both are the same node, the press stays with it.
                    if (s.pressNode.get() != s.dragNode.get()) {
                        execute<IPointerUpHandler>(s.pressNode.get(),
                                                   [&](IPointerUpHandler& h) { h.onPointerUp(data); });
                        s.eligibleForClick = false;
                        // Without the reset the release would send this node a second onPointerUp.
                        s.pressNode.reset();
                    }
                    // The first drag step covers the whole way from the press.
                    data.delta = canvas - s.pressCanvas;
                }
            }
            if (s.dragging) execute<IDragHandler>(s.dragNode.get(), [&](IDragHandler& h) { h.onDrag(data); });
            // Updated below the threshold too, so each later delta covers one move only.
            s.lastCanvas = canvas;
            break;
        }
        case PointerAction::Up: {
            // A release without a recorded press is ignored.
            if (!s.down) break;
            PointerEventData data = makeData(s, screen, canvas);
            execute<IPointerUpHandler>(s.pressNode.get(), [&](IPointerUpHandler& h) { h.onPointerUp(data); });
            // Cast after onPointerUp, so a tree changed by that handler is what the click is
            // tested against.
            RaycastHit hit = raycast(*ui, screen);
            Node* releaseClick = handlerNode<IPointerClickHandler>(hit.node);
            // The click handler under the release must be the pressed node itself; a press taken
            // by a different down handler gives no click.
            if (s.eligibleForClick && s.pressNode && releaseClick == s.pressNode.get())
                execute<IPointerClickHandler>(releaseClick, [&](IPointerClickHandler& h) { h.onPointerClick(data); });
            if (s.dragging) execute<IEndDragHandler>(s.dragNode.get(), [&](IEndDragHandler& h) { h.onEndDrag(data); });
            s = PointerState{};
            // The fresh state has id 0, so the id must be put back or this slot would pass for the
            // mouse's.
            s.id = event.pointerId;
            break;
        }
        case PointerAction::Wheel: {
            RaycastHit hit = raycast(*ui, screen);
            PointerEventData data = makeData(s, screen, canvas);
            // Positions are not recorded while the pointer is up, so the computed delta could span
            // an old distance.
            data.delta = {};
            data.scrollDelta = event.wheelY;
            execute<IScrollHandler>(handlerNode<IScrollHandler>(hit.node),
                                    [&](IScrollHandler& h) { h.onScroll(data); });
            break;
        }
    }
}

// A destroyed node, a missing component and a collapsed list all give null, so a stale handle does
// no harm after the list closes.
Dropdown* EventSystem::openDropdown() const {
    Node* node = openDropdown_.get();
    Dropdown* dropdown = node ? node->getComponent<Dropdown>() : nullptr;
    return dropdown && dropdown->isExpanded() ? dropdown : nullptr;
}

void EventSystem::setOpenDropdown(Dropdown* dropdown) {
    openDropdown_ = dropdown ? dropdown->node().handle() : Handle<Node>{};
}

void EventSystem::runStage(FrameStage stage, Engine& engine) {
    if (stage != FrameStage::Input) return;
    // Handlers may add events (nothing does today); index so a growing vector stays valid.
    const auto& events = engine.input().pointerEvents();
    for (std::size_t i = 0; i < events.size(); ++i) processPointerEvent(events[i]);
    // Back closes an open list first, as a phone's back button closes a popup before the screen.
    if (Dropdown* open = openDropdown(); open && engine.input().keyDown(Key::Back)) {
        engine.input().consumeKey(Key::Back);
        open->hide();
    }
    if (Node* selected = selected_.get()) {
        // Runs before the navigation keys, so on a Tab press the field being left handles the
        // frame's input before the focus moves.
        if (auto* field = selected->getComponent<InputField>()) field->processKeyboard(engine.input());
    }
    processNavigationKeys(engine.input());
}

}  // namespace engine::ui
