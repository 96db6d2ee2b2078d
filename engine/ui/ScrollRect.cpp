/*
 * Scrolls a content rectangle by changing its anchoredPosition. Drags, the wheel, gliding and the
 * normalised position setters all pass canvas-unit moves to moveContent(), which drops disabled
 * axes, converts to the parent's local units and, when asked, takes back what overshoot() reports.
 * If the content ended up elsewhere, notifyMoved() refreshes the bars and then calls the
 * listeners. onDrag() collects velocity_ while the pointer moves, and update() spends it once the
 * drag is over; update() also refreshes the bars after a size change and pulls clamped content
 * back inside.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"

namespace engine::ui {
namespace {

// Content extent along one axis (canvas units, y down), grown to at least the view around the
// content's pivot so that a short list does not slide around.
struct Span {
    float min, max;
};

Span contentSpan(const Rect& content, const Rect& view, int axis, float pivotTowardsMin) {
    float cMin = axis == 0 ? content.x : content.y;
    float cSize = axis == 0 ? content.width : content.height;
    float vSize = axis == 0 ? view.width : view.height;
    Span s{cMin, cMin + cSize};
    // Content 60 high at y 20 in a view 100 high lacks 40. With its pivot at the top the share
    // towards the minimum is 0 and the span is 20 to 120; with a centred pivot it is 0 to 100.
    if (cSize < vSize) {
        float excess = vSize - cSize;
        s.min -= excess * pivotTowardsMin;
        s.max += excess * (1 - pivotTowardsMin);
    }
    return s;
}

}  // namespace

void ScrollRect::setContent(RectTransform* content) {
    content_ = content ? content->handle<RectTransform>() : Handle<RectTransform>{};
}

RectTransform* ScrollRect::viewport() const {
    if (auto* v = viewport_.get()) return v;
    return RectTransform::of(node());
}

void ScrollRect::setViewport(RectTransform* viewport) {
    viewport_ = viewport ? viewport->handle<RectTransform>() : Handle<RectTransform>{};
}

void ScrollRect::setInertia(bool value) {
    inertia_ = value;
    // update() skips gliding while inertia is off, so a leftover speed would come back to life
    // when it is switched on again.
    if (!value) velocity_ = {};
}

Vector2 ScrollRect::overshoot() const {
    RectTransform* c = content_.get();
    RectTransform* v = viewport();
    if (!c || !v) return {};
    Rect cr = c->worldRect(), vr = v->worldRect();
    Vector2 out{};
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? !horizontal_ : !vertical_) continue;
        // In canvas space (y down) the share of excess that goes above the content is 1 - pivot.y.
        float towardsMin = axis == 0 ? c->pivot().x : 1 - c->pivot().y;
        Span s = contentSpan(cr, vr, axis, towardsMin);
        float vMin = axis == 0 ? vr.x : vr.y;
        float vMax = vMin + (axis == 0 ? vr.width : vr.height);
        // The span is at least as long as the view, so only one end can leave a gap, and one
        // correction per axis is enough.
        float fix = 0;
        // A hair of float error is not worth a move (and a redraw) every frame.
        if (s.min > vMin + 0.001f)
            fix = vMin - s.min;
        else if (s.max < vMax - 0.001f)
            fix = vMax - s.max;
        setAxisValue(out, axis, fix);
    }
    return out;
}

Vector2 ScrollRect::moveContent(Vector2 delta, bool clamp) {
    RectTransform* c = content_.get();
    if (!c) return {};
    if (!horizontal_) delta.x = 0;
    if (!vertical_) delta.y = 0;
    Vector2 scale = c->parentRect() ? c->parentRect()->worldScale() : Vector2{1, 1};
    auto toLocal = [&](Vector2 d) {
        // Local y points up, so its sign flips: with a parent scale of 2 a move of 30 down becomes
        // -15. A zero scale gives no move instead of a division by zero.
        return Vector2{scale.x != 0 ? d.x / scale.x : 0, scale.y != 0 ? -d.y / scale.y : 0};
    };
    Vector2 before = c->anchoredPosition();
    c->setAnchoredPosition(before + toLocal(delta));
    Vector2 cancelled{};
    if (clamp && movement_ == MovementType::Clamped) {
        // Read after the move, so it measures the new place. The result is the correction,
        // opposite in sign to the excess: content 10 units too low gives -10.
        cancelled = overshoot();
        if (cancelled.x != 0 || cancelled.y != 0) c->setAnchoredPosition(c->anchoredPosition() + toLocal(cancelled));
    }
    if (c->anchoredPosition() != before) notifyMoved();
    return cancelled;
}

void ScrollRect::notifyMoved() {
    updateScrollbars();
    if (onValueChanged_.listenerCount() > 0) onValueChanged_.invoke(normalizedPosition());
}

void ScrollRect::updateScrollbars() {
    RectTransform* c = content_.get();
    RectTransform* v = viewport();
    if (!c || !v) return;
    Rect cr = c->worldRect(), vr = v->worldRect();
    barsContentSize_ = {cr.width, cr.height};
    barsViewSize_ = {vr.width, vr.height};
    // A hair of float error in a content sized to the view is no overflow.
    auto place = [this](Scrollbar& bar, float view, float content, float position) {
        // A view of 200 over content of 800 gives a bar of 0.25; empty content counts as fully
        // visible.
        const float size = content > 0 ? std::min(1.0f, view / content) : 1.0f;
        bar.setSize(size);
        // Set without notification because the bar's listener calls the normalised position
        // setter, which zeroes velocity_; a glide would stop at its first step.
        bar.setValueWithoutNotify(position);
        if (autoHide_) bar.node().setActive(size < 0.999f);
    };
    if (Scrollbar* bar = verticalBar_.get()) place(*bar, vr.height, cr.height, verticalNormalizedPosition());
    if (Scrollbar* bar = horizontalBar_.get()) place(*bar, vr.width, cr.width, horizontalNormalizedPosition());
}

void ScrollRect::setAutoHideScrollbars(bool value) {
    autoHide_ = value;
    if (!value) {
        // With auto-hide off updateScrollbars() no longer touches the active state, so a bar
        // hidden earlier has to be shown here.
        if (Scrollbar* bar = verticalBar_.get()) bar->node().setActive(true);
        if (Scrollbar* bar = horizontalBar_.get()) bar->node().setActive(true);
    }
    updateScrollbars();
}

void ScrollRect::setVerticalScrollbar(Scrollbar* bar) {
    verticalBar_ = bar ? bar->handle<Scrollbar>() : Handle<Scrollbar>{};
    if (!bar) return;
    Handle<ScrollRect> self = handle<ScrollRect>();
    // The listener holds a handle rather than this pointer, so a bar that outlives the scroll view
    // finds null and does nothing.
    bar->onValueChanged().addListener([self](float value) {
        if (ScrollRect* s = self.get()) s->setVerticalNormalizedPosition(value);
    });
    updateScrollbars();
}

void ScrollRect::setHorizontalScrollbar(Scrollbar* bar) {
    horizontalBar_ = bar ? bar->handle<Scrollbar>() : Handle<Scrollbar>{};
    if (!bar) return;
    Handle<ScrollRect> self = handle<ScrollRect>();
    bar->onValueChanged().addListener([self](float value) {
        if (ScrollRect* s = self.get()) s->setHorizontalNormalizedPosition(value);
    });
    updateScrollbars();
}

float ScrollRect::verticalNormalizedPosition() const {
    RectTransform* c = content_.get();
    RectTransform* v = viewport();
    if (!c || !v) return 0;
    Rect cr = c->worldRect(), vr = v->worldRect();
    float hidden = cr.height - vr.height;
    if (hidden <= 0) return cr.y <= vr.y ? 1.0f : 0.0f;
    // Content 500 high in a view 200 high hides 300. With the tops level the bottoms are 300
    // apart, which gives 1; with the bottoms level it gives 0.
    return (cr.bottom() - vr.bottom()) / hidden;
}

void ScrollRect::setVerticalNormalizedPosition(float value) {
    RectTransform* c = content_.get();
    RectTransform* v = viewport();
    if (!c || !v) return;
    Rect cr = c->worldRect(), vr = v->worldRect();
    float hidden = cr.height - vr.height;
    if (hidden <= 0) return;  // nothing to scroll: the content stays where it is
    float wantedBottom = vr.bottom() + std::clamp(value, 0.0f, 1.0f) * hidden;
    velocity_ = {};
    bool wasVertical = vertical_;
    // moveContent() drops moves along a disabled axis, so the axis is enabled for this one call. A
    // bar or a caller can thus scroll an axis that dragging cannot.
    vertical_ = true;
    moveContent({0, wantedBottom - cr.bottom()}, false);
    vertical_ = wasVertical;
}

float ScrollRect::horizontalNormalizedPosition() const {
    RectTransform* c = content_.get();
    RectTransform* v = viewport();
    if (!c || !v) return 0;
    Rect cr = c->worldRect(), vr = v->worldRect();
    float hidden = cr.width - vr.width;
    if (hidden <= 0) return cr.x >= vr.x ? 0.0f : 1.0f;
    return (vr.x - cr.x) / hidden;
}

void ScrollRect::setHorizontalNormalizedPosition(float value) {
    RectTransform* c = content_.get();
    RectTransform* v = viewport();
    if (!c || !v) return;
    Rect cr = c->worldRect(), vr = v->worldRect();
    float hidden = cr.width - vr.width;
    if (hidden <= 0) return;
    float wantedX = vr.x - std::clamp(value, 0.0f, 1.0f) * hidden;
    velocity_ = {};
    bool wasHorizontal = horizontal_;
    horizontal_ = true;
    moveContent({wantedX - cr.x, 0}, false);
    horizontal_ = wasHorizontal;
}

void ScrollRect::onInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::onBeginDrag(PointerEventData& data) {
    RectTransform* c = content_.get();
    if (!c) return;
    dragging_ = true;
    velocity_ = {};
    pointerStart_ = data.position;
    lastDragPosition_ = data.position;
    lastDragTime_ = engine().time().time();
    contentStart_ = c->anchoredPosition();
}

void ScrollRect::onDrag(PointerEventData& data) {
    RectTransform* c = content_.get();
    if (!dragging_ || !c) return;
    // Put the content where the drag says, relative to where it was at the start.
    Vector2 scale = c->parentRect() ? c->parentRect()->worldScale() : Vector2{1, 1};
    Vector2 offset = data.position - pointerStart_;
    // The target comes from the start of the drag, not from the last event. A pointer 50 units
    // past the limit that comes back 20 still asks for a place 30 outside, so clamped content
    // stays put until the pointer has come all the way back.
    Vector2 target{contentStart_.x + (horizontal_ && scale.x != 0 ? offset.x / scale.x : 0),
                   contentStart_.y - (vertical_ && scale.y != 0 ? offset.y / scale.y : 0)};
    Vector2 current = c->anchoredPosition();
    Vector2 deltaCanvas{(target.x - current.x) * scale.x, -(target.y - current.y) * scale.y};
    moveContent(deltaCanvas, true);

    double now = engine().time().time();
    double dt = now - lastDragTime_;
    // A second event at the same time leaves lastDragPosition_ alone too, so the next step covers
    // the whole distance over the whole time.
    if (dt > 0) {
        Vector2 step = data.position - lastDragPosition_;
        Vector2 fresh{static_cast<float>(step.x / dt), static_cast<float>(step.y / dt)};
        // Smooth a little so one jittery frame does not decide the glide.
        velocity_ = {velocity_.x + (fresh.x - velocity_.x) * 0.5f, velocity_.y + (fresh.y - velocity_.y) * 0.5f};
        lastDragTime_ = now;
        lastDragPosition_ = data.position;
    }
}

void ScrollRect::onEndDrag(PointerEventData&) {
    dragging_ = false;
    if (!inertia_) velocity_ = {};
}

void ScrollRect::onScroll(PointerEventData& data) {
    velocity_ = {};
    float amount = data.scrollDelta * sensitivity_;
    // Positive wheel moves the content down (towards its top); a horizontal-only view scrolls sideways.
    Vector2 delta = vertical_ ? Vector2{0, amount} : Vector2{-amount, 0};
    moveContent(delta, true);
}

void ScrollRect::update() {
    if (verticalBar_ || horizontalBar_) {
        const RectTransform* c = content_.get();
        const RectTransform* v = viewport();
        if (c && v) {
            const Rect cr = c->worldRect(), vr = v->worldRect();
            if (Vector2{cr.width, cr.height} != barsContentSize_ || Vector2{vr.width, vr.height} != barsViewSize_)
                updateScrollbars();
        }
    }
    if (dragging_) return;
    float dt = static_cast<float>(engine().time().deltaTime());
    if (inertia_ && (velocity_.x != 0 || velocity_.y != 0) && dt > 0) {
        Vector2 cancelled = moveContent(velocity_ * dt, true);
        // The power makes the slowdown independent of the frame rate: at 0.135 a speed of 1000 is
        // 135 after one second, whether in one step or in sixty.
        velocity_ = velocity_ * std::pow(deceleration_, dt);
        if (cancelled.x != 0) velocity_.x = 0;
        if (cancelled.y != 0) velocity_.y = 0;
        // Decay alone only nears zero; under 1 unit per second the axis is stopped, which lets
        // update() leave the content alone.
        if (std::fabs(velocity_.x) < 1) velocity_.x = 0;
        if (std::fabs(velocity_.y) < 1) velocity_.y = 0;
    } else if (movement_ == MovementType::Clamped) {
        // Content that shrank or a viewport that grew: bring the content back inside.
        Vector2 fix = overshoot();
        if (fix.x != 0 || fix.y != 0) moveContent(fix, false);
    }
}

}  // namespace engine::ui
