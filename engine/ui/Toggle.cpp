/*
 * Keeps an on/off state in step with its check graphic, its group and its listeners. Changes of
 * value go through set(), which stores and shows the value, has the group turn the other members
 * off, and runs this toggle's listeners last, so they see the group settled. Enabling and
 * disabling join and leave the group's member list.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

void Toggle::setGraphic(Graphic* graphic) {
    graphic_ = graphic ? graphic->handle<Graphic>() : Handle<Graphic>{};
    showGraphic();
}

void Toggle::setGroup(ToggleGroup* group) {
    if (group_.get() == group) return;
    if (auto* old = group_.get()) old->unregisterToggle(*this);
    group_ = group ? group->handle<ToggleGroup>() : Handle<ToggleGroup>{};
    if (group) {
        group->registerToggle(*this);
        // Joining while on makes this toggle the group's choice: members already on go off.
        if (isOn_) group->notifyToggleOn(*this);
    }
}

void Toggle::onEnable() {
    if (auto* g = group_.get()) g->registerToggle(*this);
    showGraphic();
}

void Toggle::onDisable() {
    if (auto* g = group_.get()) g->unregisterToggle(*this);
}

void Toggle::showGraphic() {
    if (auto* g = graphic_.get()) g->setEnabled(isOn_);
}

void Toggle::set(bool value, bool notify) {
    if (value == isOn_) return;
    ToggleGroup* group = group_.get();
    // The one toggle that is on in a strict group stays on.
    if (!value && group && !group->allowSwitchOff() && group->activeToggle() == this && isActiveAndEnabled()) return;
    isOn_ = value;
    showGraphic();
    // Runs even when `notify` is false; the toggles switched off by it still run their own
    // listeners.
    if (value && group) group->notifyToggleOn(*this);
    if (notify) onValueChanged_.invoke(isOn_);
}

void Toggle::setIsOn(bool value) { set(value, true); }
void Toggle::setIsOnWithoutNotify(bool value) { set(value, false); }

void Toggle::onPointerClick(PointerEventData&) {
    if (!isInteractable()) return;
    setIsOn(!isOn_);
}

}  // namespace engine::ui
