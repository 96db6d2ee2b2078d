/*
 * Keeps the pressed flag and the disabled tint in step with the interactable switch. The tint is
 * written into the graphic's own colour, so baseColor_ holds the colour to put back and tinted_
 * tells whether that is due. Whatever changes the target or the tint restores first and then lets
 * applyTint decide again.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/Node.h"
#include "engine/ui/EventSystem.h"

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
    // A press under way ends here, without waiting for the pointer to come up.
    if (!value) pressed_ = false;
    applyTint();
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
