// The look of a Toggle drawn as a switch: a pill track whose colour follows the state and a round
// knob that sits at its left end while off and its right end while on. Follows the toggle every
// frame, so a state set without notification (a dialog preloading its choice) shows too.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Geometry.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"

namespace engine::ui {

class Image;
class RectTransform;
class Toggle;

class SwitchLook : public ComponentOf<SwitchLook> {
public:
    Handle<Toggle> toggle;
    Handle<Image> track;
    Handle<RectTransform> knob;
    Handle<Node> onMark;  // shown while on (may be empty): lets a script see the state
    Color offColor{0.89f, 0.91f, 0.93f, 1};
    Color onColor{0.1f, 0.44f, 0.82f, 1};
    float inset = 0;  // room between the knob and the track's end

protected:
    void start() override { apply(); }
    void update() override;

private:
    void apply();
    int shown_ = -1;  // the state drawn last; -1 before the first frame
};

}  // namespace engine::ui
