/*
 * Keeps a switch's knob, backgrounds and on/off state in step, and passes the state to a handler
 * when asked.
 */
#include "app/navigation/ToggleController.h"

#include "app/state/GlobalState.h"
#include "engine/tween/RectTweens.h"

void ToggleController::start() {
    if (toggleIndicator) {
        offX = toggleIndicator->anchoredPosition().x;
        onX = toggleIndicator->size().x;
    }
    const auto& settings = GlobalState::gAppMeta;
    // Without settings the alarm starts off and the music on.
    const bool initial =
        type == ToggleType::ALARM ? (settings && settings->isAlarmOn) : (!settings || settings->isBgmPlay);
    Toggle(initial);
    // Needed for an initial false: _isOn is already false, so Toggle returns before touching the
    // backgrounds.
    showBackground(_isOn);
}

void ToggleController::Toggle(bool value) {
    if (value == _isOn) return;
    _isOn = value;
    MoveIndicator(value);
    showBackground(value);
}

void ToggleController::MoveIndicator(bool value) {
    if (!toggleIndicator) return;
    // Ends the running slide so that two do not drive the knob at once.
    if (_slide) _slide->kill();
    _slide = engine::slideAnchoredPositionX(*toggleIndicator, value ? onX : offX, tweenTime);
}

void ToggleController::OnToggle() { Toggle(!_isOn); }

void ToggleController::BGMToggle() {
    if (bgmHandler) bgmHandler(_isOn);
}

void ToggleController::AlarmToggle() {
    if (alarmHandler) alarmHandler(_isOn);
}

void ToggleController::showBackground(bool value) {
    const auto& off = backgrounds[0];
    const auto& on = backgrounds[1];
    if (off) off->setActive(!value);
    if (on) on->setActive(value);
}
