// Turns SDL events into the engine's input of the frame: mouse and touch as pointer events in
// screen pixels (through the letterbox), the wheel, the keys the engine knows, typed text and
// the IME composition. Window events come back as a summary for the backend to act on.
#pragma once

#include <cstdint>
#include <unordered_map>

#include <SDL_events.h>

#include "engine/backend/sdl/Letterbox.h"
#include "engine/core/Input.h"

namespace engine::sdl {

// What an event asks of the window beyond input.
struct EventEffects {
    bool quit = false;          // the window was closed
    bool redraw = false;        // the picture was lost or the size changed: draw again
    bool resized = false;       // the letterbox must be recomputed first
    bool texturesLost = false;  // the renderer dropped its textures (device reset)
    bool focusGained = false;
    bool focusLost = false;
    bool input = false;  // something was added to Input

    EventEffects& operator|=(const EventEffects& other);
};

class EventTranslator {
public:
    // The pointer id of the mouse's left button; fingers get 1, 2, ... while they touch.
    static constexpr int kMousePointerId = 0;

    EventEffects translate(const SDL_Event& event, const Letterbox& letterbox, Input& input);

    // True while the left mouse button is down over the window (motion is a drag then).
    bool mouseDown() const { return mouseDown_; }

private:
    int fingerPointerId(SDL_FingerID finger, bool allocate);

    bool mouseDown_ = false;
    std::unordered_map<SDL_FingerID, int> fingers_;
};

}  // namespace engine::sdl
