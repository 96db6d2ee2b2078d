// A pointing hint inside a help layout: plays its frames once, one every `speed` seconds, each
// time it becomes visible, and keeps the last frame.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"

class CursorPointerController : public engine::ComponentOf<CursorPointerController> {
public:
    // Inputs set by the layout.
    std::vector<engine::ui::Sprite> pointerSprites;
    float speed = 0.01f;

    // State.
    int currentIndex = 0;
    double waitSec = 0;
    bool isTouch = false;

protected:
    void onEnable() override;

private:
    engine::Routine play();
};
