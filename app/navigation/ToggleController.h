// The on/off switch: a knob that slides between two horizontal positions over one of two
// backgrounds. The switch's state lives here only; the setting behind it is read when the switch
// starts and written by the handler of its kind (BGMToggle / AlarmToggle), which the settings
// screen supplies.
#pragma once

#include <array>
#include <functional>

#include "app/navigation/ToggleType.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

class ToggleController : public engine::ComponentOf<ToggleController> {
public:
    // ---- Inputs set by the layout.
    engine::Handle<engine::ui::RectTransform> toggleIndicator;  // the knob
    // Index 0 shows while off, index 1 while on; either may be left empty.
    std::array<engine::Handle<engine::Node>, 2> backgrounds;
    float offX = 0;  // taken from the knob's placement when the switch starts
    float onX = 0;   // the knob's own width, likewise
    float tweenTime = 0.25f;
    ToggleType type = ToggleType::BGM;
    // What flipping a switch of each kind does to its setting, given the new state; supplied by
    // the screen that owns the setting. Left empty, the switch only moves.
    std::function<void(bool isOn)> bgmHandler;
    std::function<void(bool isOn)> alarmHandler;

    bool IsOn() const { return _isOn; }
    // Sets the state; the same state again changes nothing (no slide, no background change).
    void Toggle(bool value);
    // Slides the knob to onX or offX; a slide still running is replaced from where the knob is.
    void MoveIndicator(bool value);
    // Bound to the switch's tap, before the handler of its kind.
    void OnToggle();
    void BGMToggle();
    void AlarmToggle();

protected:
    void start() override;

private:
    void showBackground(bool value);

    bool _isOn = false;
    engine::Handle<engine::Tween> _slide;
};
