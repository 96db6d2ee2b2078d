/*
 * Draws a switch from its toggle's state, checking every frame but touching the track, mark and
 * knob only when the state differs from the one drawn last.
 */
#include "engine/ui/SwitchLook.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace engine::ui {

void SwitchLook::update() {
    // The initial -1 equals neither state, so a toggle assigned after start() is still drawn.
    if (toggle && static_cast<int>(toggle->isOn()) != shown_) apply();
}

void SwitchLook::apply() {
    if (!toggle) return;
    const bool on = toggle->isOn();
    shown_ = on ? 1 : 0;
    if (track) track->setColor(on ? onColor : offColor);
    if (onMark) onMark->setActive(on);
    if (knob) {
        const float x = on ? 1.0f : 0.0f;
        // Anchor and pivot share one end, so the offset is the gap itself: an inset of 2 gives -2
        // while on and 2 while off.
        knob->setAnchors({x, 0.5f}, {x, 0.5f});
        knob->setPivot({x, 0.5f});
        knob->setAnchoredPosition({on ? -inset : inset, 0});
    }
}

}  // namespace engine::ui
