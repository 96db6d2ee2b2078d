/*
 * Sends pointer clicks and direct calls through one interactable check.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

void Button::press() {
    if (!isInteractable()) return;
    onClick_.invoke();
}

void Button::onPointerClick(PointerEventData&) { press(); }

}  // namespace engine::ui
