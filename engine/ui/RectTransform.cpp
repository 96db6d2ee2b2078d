/*
 * Resolves a node's anchors, pivot, position and size into rectangles, first in local units and
 * then in canvas units. Setters that really change a value go through changed(), which bumps
 * revision_ and reports the change without computing a rectangle. The rectangle queries call
 * validate() first: it brings the ancestors up to date from the root down, then recomputes this
 * node if its revision_, its parent or the parent's stamp_ differs from what cache_ recorded. The
 * parent lookup and the component lookup are cached separately, keyed on component counts.
 */
#include "engine/ui/RectTransform.h"

#include <stdexcept>
#include <typeinfo>

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/ILayoutIgnorer.h"
#include "engine/ui/ILayoutWatcher.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

// The copy starts with revision_ at 1 and a cache recorded for revision 0, so its first query
// computes everything. A new geometry field must be added to this list by hand.
RectTransform::RectTransform(const RectTransform& other)
    : ComponentOf<RectTransform>(other),
      anchorMin_(other.anchorMin_),
      anchorMax_(other.anchorMax_),
      pivot_(other.pivot_),
      anchoredPosition_(other.anchoredPosition_),
      sizeDelta_(other.sizeDelta_),
      localScale_(other.localScale_) {}

RectTransform* RectTransform::of(const Node& node) {
    // Asked for every node several times a frame. The class is final, so comparing the exact type
    // is enough and much cheaper than a cast; the rectangle is almost always the first component.
    for (const auto& c : node.components()) {
        Component& component = *c;
        if (typeid(component) == typeid(RectTransform)) return static_cast<RectTransform*>(c.get());
    }
    return nullptr;
}

// Appearing or disappearing changes the layout of the group this node sits in, and what is drawn.
// Every UI node has a rectangle, so this is where activating, deactivating, creating and destroying
// UI nodes is seen.
void RectTransform::onEnable() {
    LayoutRebuilder::markLayoutForRebuild(*this);
    UiSystem::noteVisibleChange(engine());
}
void RectTransform::onDisable() {
    LayoutRebuilder::markLayoutForRebuild(*this);
    UiSystem::noteVisibleChange(engine());
}

RectTransform& RectTransform::required(const Node& node) {
    if (RectTransform* rt = of(node)) return *rt;
    throw std::logic_error("UI component on \"" + node.path() +
                           "\", which has no RectTransform: make it with ui::createUiNode");
}

// Size follows from the anchors, sizeDelta_ and the parent's size, so pivot and position changes
// pass false. The revision_ step makes validate() drop this node's cache; descendants notice
// through stamp_ instead.
void RectTransform::changed(bool sizeMayChange) {
    ++revision_;
    UiSystem::noteVisibleChange(engine());
    if (sizeMayChange) LayoutRebuilder::markLayoutForRebuild(*this);
}

void RectTransform::setAnchorMin(Vector2 value) {
    if (value == anchorMin_) return;
    anchorMin_ = value;
    changed(true);
}

void RectTransform::setAnchorMax(Vector2 value) {
    if (value == anchorMax_) return;
    anchorMax_ = value;
    changed(true);
}

void RectTransform::setAnchors(Vector2 min, Vector2 max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    anchorMin_ = min;
    anchorMax_ = max;
    changed(true);
}

void RectTransform::setPivot(Vector2 value) {
    if (value == pivot_) return;
    pivot_ = value;
    changed(false);
}

void RectTransform::setAnchoredPosition(Vector2 value) {
    if (value == anchoredPosition_) return;
    anchoredPosition_ = value;
    changed(false);
}

void RectTransform::setSizeDelta(Vector2 value) {
    if (value == sizeDelta_) return;
    sizeDelta_ = value;
    changed(true);
}

void RectTransform::setLocalScale(Vector2 value) {
    if (value == localScale_) return;
    localScale_ = value;
    changed(true);
}

Vector2 RectTransform::offsetMin() const {
    return {anchoredPosition_.x - sizeDelta_.x * pivot_.x, anchoredPosition_.y - sizeDelta_.y * pivot_.y};
}

Vector2 RectTransform::offsetMax() const {
    return {anchoredPosition_.x + sizeDelta_.x * (1 - pivot_.x), anchoredPosition_.y + sizeDelta_.y * (1 - pivot_.y)};
}

// Moves the lower-left corner and keeps the upper-right one. With position 10, sizeDelta 100 and
// pivot 0.5 the offsets are -40 and 60; setting the minimum to -20 gives a shift of 20, sizeDelta
// 80 and position 20, so the maximum is still 60.
void RectTransform::setOffsetMin(Vector2 value) {
    Vector2 shift = value - offsetMin();
    if (shift == Vector2{}) return;
    sizeDelta_ = sizeDelta_ - shift;
    anchoredPosition_ = anchoredPosition_ + Vector2{shift.x * (1 - pivot_.x), shift.y * (1 - pivot_.y)};
    changed(true);
}

void RectTransform::setOffsetMax(Vector2 value) {
    Vector2 shift = value - offsetMax();
    if (shift == Vector2{}) return;
    sizeDelta_ = sizeDelta_ + shift;
    anchoredPosition_ = anchoredPosition_ + Vector2{shift.x * pivot_.x, shift.y * pivot_.y};
    changed(true);
}

void RectTransform::setSizeWithCurrentAnchors(Axis axis, float size) {
    int a = static_cast<int>(axis);
    RectTransform* parent = parentRect();
    float parentSize = parent ? axisValue(parent->size(), a) : 0;
    Vector2 delta = sizeDelta_;
    // Inverts the size formula in validate(). In a parent 400 long with anchors at 0.25 and 0.75
    // the anchors already give 200, so a wanted size of 300 stores 100. Without a parent the size
    // is stored as it is.
    setAxisValue(delta, a, size - parentSize * (axisValue(anchorMax_, a) - axisValue(anchorMin_, a)));
    setSizeDelta(delta);
}

void RectTransform::setInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int a = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool fromEnd = edge == Edge::Top || edge == Edge::Right;  // y is up, so the top edge is the far end
    float anchor = fromEnd ? 1.0f : 0.0f;
    Vector2 min = anchorMin_, max = anchorMax_, delta = sizeDelta_, pos = anchoredPosition_;
    setAxisValue(min, a, anchor);
    setAxisValue(max, a, anchor);
    setAxisValue(delta, a, size);
    float pivot = axisValue(pivot_, a);
    // The position places the pivot, not the edge. For the top edge with inset 10, size 50 and
    // pivot 0.5 it is -10 - 25 = -35, so the rectangle spans -60 to -10 from the parent's top.
    setAxisValue(pos, a, fromEnd ? -inset - size * (1 - pivot) : inset + size * pivot);
    if (min == anchorMin_ && max == anchorMax_ && delta == sizeDelta_ && pos == anchoredPosition_) return;
    anchorMin_ = min;
    anchorMax_ = max;
    sizeDelta_ = delta;
    anchoredPosition_ = pos;
    changed(true);
}

void RectTransform::stretchToParent() {
    setAnchors({0, 0}, {1, 1});
    setSizeDelta({0, 0});
    setAnchoredPosition({0, 0});
}

RectTransform* RectTransform::parentRect() const {
    const Node* parent = node().parent();
    std::size_t count = parent ? parent->components().size() : 0;
    // A null result is remembered as well, so a parent that gains its rectangle later is found
    // only because the component count is part of the key.
    if (parent != parentNode_.get() || count != parentComponentCount_ || (!parent && parentRect_)) {
        parentNode_ = parent ? parent->handle() : Handle<Node>{};
        parentComponentCount_ = count;
        parentRect_ = parent ? of(*parent) : nullptr;
    }
    return parentRect_;
}

void RectTransform::validate() const {
    const RectTransform* parent = parentRect();
    // The parent goes first because its stamp_ is compared and its cache_ read below. An
    // ancestor's change travels down this way: each recomputed level steps its stamp_, which makes
    // the next level stale.
    if (parent) parent->validate();
    if (cache_.selfRevision == revision_ && cache_.parent == parent &&
        (!parent || cache_.parentStamp == parent->stamp_))
        return;

    Cache c;
    c.selfRevision = revision_;
    c.parent = parent;
    if (parent) {
        c.parentStamp = parent->stamp_;
        Vector2 ps = parent->cache_.size;
        c.size = {ps.x * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                  ps.y * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
        // The anchor reference point in the parent's pivot-relative space (y up).
        Vector2 parentMin{-parent->pivot_.x * ps.x, -parent->pivot_.y * ps.y};
        // The pivot picks a point between the two anchors. With a parent 400 wide and pivot 0.5,
        // parentMin.x is -200; anchors 0 and 1 and an own pivot of 0.25 give -200 + 100 = -100.
        Vector2 anchorRef{parentMin.x + ps.x * (anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x),
                          parentMin.y + ps.y * (anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y)};
        Vector2 local = anchorRef + anchoredPosition_;
        Vector2 pscale = parent->cache_.scale;
        // Only the parent's scale applies to the pivot's place; the node's own scale enlarges it
        // around the pivot. y is subtracted because local y points up and canvas y down.
        c.pivotWorld = {parent->cache_.pivotWorld.x + pscale.x * local.x,
                        parent->cache_.pivotWorld.y - pscale.y * local.y};
        c.scale = {pscale.x * localScale_.x, pscale.y * localScale_.y};
    } else {
        // A UI root (a canvas, or a template not placed anywhere) covers (0, 0) .. sizeDelta.
        c.size = sizeDelta_;
        c.scale = localScale_;
        // Chosen so that the world rectangle below starts at (0, 0): an unscaled root of 800 by
        // 600 with pivot 0.5 has its pivot at (400, 300). Its anchors and anchoredPosition_ are
        // not used.
        c.pivotWorld = {pivot_.x * c.size.x * c.scale.x, (1 - pivot_.y) * c.size.y * c.scale.y};
    }
    float w = c.size.x * c.scale.x, h = c.size.y * c.scale.y;
    c.world = {c.pivotWorld.x - pivot_.x * w, c.pivotWorld.y - (1 - pivot_.y) * h, w, h};
    cache_ = c;
    ++stamp_;
}

Rect RectTransform::rect() const {
    validate();
    Vector2 s = cache_.size;
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vector2 RectTransform::size() const {
    validate();
    return cache_.size;
}

Rect RectTransform::worldRect() const {
    validate();
    return cache_.world;
}

Vector2 RectTransform::worldScale() const {
    validate();
    return cache_.scale;
}

const UiParts& RectTransform::parts() const {
    const auto& components = node().components();
    // The returned reference is to parts_ itself, which is refilled in place when the count
    // differs, so pointers into its vectors must not be kept across that.
    if (components.size() == partsComponentCount_) return parts_;
    partsComponentCount_ = components.size();
    parts_ = UiParts{};
    for (const auto& owned : components) {
        Component* c = owned.get();
        if (!parts_.graphic) parts_.graphic = dynamic_cast<Graphic*>(c);
        if (!parts_.mask) parts_.mask = dynamic_cast<Mask*>(c);
        if (!parts_.rectMask) parts_.rectMask = dynamic_cast<RectMask2D*>(c);
        if (!parts_.canvas) parts_.canvas = dynamic_cast<Canvas*>(c);
        if (!parts_.selectable) parts_.selectable = dynamic_cast<Selectable*>(c);
        if (!parts_.layoutGroup) parts_.layoutGroup = dynamic_cast<LayoutGroup*>(c);
        if (auto* ignorer = dynamic_cast<ILayoutIgnorer*>(c); ignorer && !parts_.ignorer) {
            parts_.ignorer = ignorer;
            parts_.ignorerComponent = c;
        }
        if (auto* element = dynamic_cast<ILayoutElement*>(c)) parts_.elements.push_back({c, element});
        if (auto* watcher = dynamic_cast<ILayoutWatcher*>(c)) parts_.watchers.push_back({c, watcher});
    }
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& owned : components) {
            Component* c = owned.get();
            auto* controller = dynamic_cast<ILayoutController*>(c);
            if (!controller) continue;
            bool self = dynamic_cast<ILayoutSelfController*>(c) != nullptr;
            // Pass 0 takes the self controllers and pass 1 the others, so a group followed by a
            // self controller is listed after it.
            if (self != (pass == 0)) continue;
            parts_.controllers.push_back({c, controller, self, dynamic_cast<ILayoutGroup*>(c) != nullptr});
        }
    }
    return parts_;
}

}  // namespace engine::ui
