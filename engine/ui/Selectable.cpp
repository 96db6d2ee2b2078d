#include "engine/ui/Selectable.h"

#include "engine/core/Node.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

void Selectable::awake() {
    if (!target_) {
        if (auto* g = node().getComponent<Graphic>()) target_ = g->handle<Graphic>();
    }
    applyTint();
}

void Selectable::setInteractable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    if (!value) pressed_ = false;
    applyTint();
    // The disabled look is more than the tint (no hover, no hand).
    UiSystem::noteVisibleChange(engine());
}

// The renderer sees the change in the event system's interaction state (UiRenderer), so a tap
// whose press and release fall in one frame changes nothing it draws.
void Selectable::setHovered(bool value) { hovered_ = value; }

SelectionState Selectable::state() const {
    if (!isInteractable()) return SelectionState::Disabled;
    // Pressed only while the press lasts: a press whose release went elsewhere (the widget was
    // switched off under the finger) leaves no pressed look behind.
    if (pressed_) {
        auto* events = EventSystem::find(engine());
        if (events && events->isPressing(node())) return SelectionState::Pressed;
    }
    if (hovered_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::setTargetGraphic(Graphic* graphic) {
    // The old graphic gets its colour back before it is let go; afterwards nothing here could
    // reach it.
    if (tinted_ && target_) target_->setColor(baseColor_);
    tinted_ = false;
    target_ = graphic ? graphic->handle<Graphic>() : Handle<Graphic>{};
    applyTint();
}

void Selectable::setDisabledTint(Color tint) {
    // Without this restore the new tint would be multiplied onto the already tinted colour.
    if (tinted_ && target_) target_->setColor(baseColor_);
    tinted_ = false;
    disabledTint_ = tint;
    applyTint();
}

void Selectable::applyTint() {
    // The node's own graphic may be added after the widget.
    if (!target_ && node().getComponent<Graphic>()) target_ = node().getComponent<Graphic>()->handle<Graphic>();
    Graphic* g = target_.get();
    if (!g) return;
    // The tinted_ test keeps repeated calls from darkening further: 1 becomes 0.78 once, not 0.61
    // on the second call.
    if (!interactable_ && !tinted_) {
        baseColor_ = g->color();
        g->setColor({baseColor_.r * disabledTint_.r, baseColor_.g * disabledTint_.g, baseColor_.b * disabledTint_.b,
                     baseColor_.a * disabledTint_.a});
        tinted_ = true;
    } else if (interactable_ && tinted_) {
        g->setColor(baseColor_);
        tinted_ = false;
    }
}

void Selectable::select() {
    if (auto* events = EventSystem::find(engine())) events->setSelected(&node());
}

void Selectable::onPointerDown(PointerEventData&) {
    if (!isInteractable()) return;
    pressed_ = true;
    select();
}

// Not tied to isInteractable(), so a widget disabled during a press still gets released.
void Selectable::onPointerUp(PointerEventData&) { pressed_ = false; }

}  // namespace engine::ui
