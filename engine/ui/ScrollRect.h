// A scroll view: moves its content rectangle inside the viewport by dragging or the mouse wheel,
// vertically and/or horizontally. Clamped movement keeps the content covering the viewport (content
// smaller than the viewport stays where its pivot puts it); with inertia the content glides on
// after a drag and slows down. The normalised position is 0..1 per axis, vertical 1 = top,
// horizontal 0 = left. A drag that starts on a button inside the content scrolls and the button
// does not click.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

enum class MovementType { Unrestricted, Clamped };

class ScrollRect : public ComponentOf<ScrollRect>,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    RectTransform* content() const { return content_.get(); }
    void setContent(RectTransform* content);
    // The visible area; the scroll view's own rectangle when not set.
    RectTransform* viewport() const;
    void setViewport(RectTransform* viewport);

    bool horizontal() const { return horizontal_; }
    void setHorizontal(bool value) { horizontal_ = value; }
    bool vertical() const { return vertical_; }
    void setVertical(bool value) { vertical_ = value; }
    MovementType movementType() const { return movement_; }
    void setMovementType(MovementType type) { movement_ = type; }
    bool inertia() const { return inertia_; }
    void setInertia(bool value);
    // Share of the speed left after one second of gliding.
    float decelerationRate() const { return deceleration_; }
    void setDecelerationRate(float rate) { deceleration_ = rate; }
    // Canvas units moved per wheel step.
    float scrollSensitivity() const { return sensitivity_; }
    void setScrollSensitivity(float value) { sensitivity_ = value; }

    float verticalNormalizedPosition() const;
    void setVerticalNormalizedPosition(float value);
    float horizontalNormalizedPosition() const;
    void setHorizontalNormalizedPosition(float value);
    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }

    // Canvas units per second, y down.
    Vector2 velocity() const { return velocity_; }
    void stopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    // Bars kept in step with the content both ways (their value is the normalised position, their
    // size the visible share of the content).
    // They follow the content's and the view's sizes too: a text set into the content resizes its bar
    // at the next frame. With auto-hide a bar is shown only while the content outgrows the view along
    // its axis, so a box whose text runs on shows that more follows and one that fits shows no bar.
    void setAutoHideScrollbars(bool value);
    bool autoHideScrollbars() const { return autoHide_; }
    Scrollbar* verticalScrollbar() const { return verticalBar_.get(); }
    void setVerticalScrollbar(Scrollbar* bar);
    Scrollbar* horizontalScrollbar() const { return horizontalBar_.get(); }
    void setHorizontalScrollbar(Scrollbar* bar);

    // Called with the normalised position whenever the content moved.
    UiEvent<Vector2>& onValueChanged() { return onValueChanged_; }

    void onInitializePotentialDrag(PointerEventData& data) override;
    void onBeginDrag(PointerEventData& data) override;
    void onDrag(PointerEventData& data) override;
    void onEndDrag(PointerEventData& data) override;
    void onScroll(PointerEventData& data) override;

protected:
    void update() override;

private:
    // Moves the content by `delta` canvas units (y down), clamping when asked; returns the part of
    // the move that was cancelled by the clamp.
    Vector2 moveContent(Vector2 delta, bool clamp);
    // How far the content must move (canvas units, y down) to be back inside its limits.
    Vector2 overshoot() const;
    void notifyMoved();
    void updateScrollbars();

    Handle<RectTransform> content_;
    Handle<RectTransform> viewport_;
    bool autoHide_ = false;
    Vector2 barsContentSize_, barsViewSize_;  // the sizes the bars were last set for
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movement_ = MovementType::Clamped;
    bool inertia_ = true;
    float deceleration_ = 0.135f;
    float sensitivity_ = 60;

    bool dragging_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;  // anchored position at the drag start
    Vector2 velocity_;
    Vector2 lastDragPosition_;
    double lastDragTime_ = 0;
    UiEvent<Vector2> onValueChanged_;
    Handle<Scrollbar> verticalBar_;
    Handle<Scrollbar> horizontalBar_;
};

}  // namespace engine::ui
