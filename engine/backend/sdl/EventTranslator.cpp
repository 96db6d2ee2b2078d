#include "engine/backend/sdl/EventTranslator.h"

#include <SDL_stdinc.h>
#include <SDL_touch.h>

#include "engine/backend/sdl/KeyMap.h"

namespace engine::sdl {

// Flags are only ever raised, so a batch of events can be folded into one summary in any order. A
// new flag must be added here too, or it is lost in the fold.
EventEffects& EventEffects::operator|=(const EventEffects& other) {
    quit |= other.quit;
    redraw |= other.redraw;
    resized |= other.resized;
    texturesLost |= other.texturesLost;
    focusGained |= other.focusGained;
    focusLost |= other.focusLost;
    input |= other.input;
    return *this;
}

// Returns the id the finger already holds, else a new one when `allocate` is set, else -1.
int EventTranslator::fingerPointerId(SDL_FingerID finger, bool allocate) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    if (!allocate) return -1;
    // The smallest free id, so ids stay small and a second finger is always 2 while the first
    // still touches.
    int id = 1;
    // If fingers hold 1 and 2 and the first lifts, the next to land gets 1 while the other keeps
    // 2.
    auto taken = [&](int candidate) {
        for (const auto& entry : fingers_)
            if (entry.second == candidate) return true;
        return false;
    };
    while (taken(id)) ++id;
    fingers_[finger] = id;
    return id;
}

EventEffects EventTranslator::translate(const SDL_Event& event, const Letterbox& letterbox, Input& input) {
    EventEffects effects;
    auto pointer = [&](PointerAction action, int id, Vector2 windowPoint, float wheelY = 0) {
        Vector2 screen = letterbox.windowToScreen(windowPoint);
        input.addPointerEvent(PointerEvent{action, id, screen.x, screen.y, wheelY});
        effects.input = true;
    };
    auto fingerPoint = [&](const SDL_TouchFingerEvent& f) {
        // Finger positions are normalised to the window.
        return Vector2{f.x * float(letterbox.windowWidth()), f.y * float(letterbox.windowHeight())};
    };

    switch (event.type) {
        case SDL_QUIT: effects.quit = true; break;

        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                    effects.resized = true;
                    effects.redraw = true;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN: effects.redraw = true; break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: effects.focusGained = true; break;
                case SDL_WINDOWEVENT_FOCUS_LOST: effects.focusLost = true; break;
                case SDL_WINDOWEVENT_LEAVE:
                    // The mouse left the window: nothing is hovered any more.
                    if (!mouseDown_) {
                        input.addPointerEvent(PointerEvent{PointerAction::Move, kMousePointerId, -1e6f, -1e6f, 0});
                        effects.input = true;
                    }
                    break;
                case SDL_WINDOWEVENT_CLOSE: effects.quit = true; break;
                default: break;
            }
            break;

        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            effects.texturesLost = true;
            effects.redraw = true;
            break;

        // Touch screens also send mouse events made up from the fingers; the fingers are taken
        // as they are and those copies dropped, or every tap would arrive twice.
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = true;
            pointer(PointerAction::Down, kMousePointerId, {float(event.button.x), float(event.button.y)});
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            if (!mouseDown_) break;  // pressed outside the window, released inside
            mouseDown_ = false;
            pointer(PointerAction::Up, kMousePointerId, {float(event.button.x), float(event.button.y)});
            break;
        // Motion without the button down is the mouse hovering (the UI shows it and the hand).
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            pointer(PointerAction::Move, kMousePointerId, {float(event.motion.x), float(event.motion.y)});
            break;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
            float notches = event.wheel.preciseY;
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            if (notches == 0) break;
            pointer(PointerAction::Wheel, kMousePointerId, {float(event.wheel.mouseX), float(event.wheel.mouseY)},
                    notches);
            break;
        }

        case SDL_FINGERDOWN:
            pointer(PointerAction::Down, fingerPointerId(event.tfinger.fingerId, true), fingerPoint(event.tfinger));
            break;
        case SDL_FINGERMOTION: {
            int id = fingerPointerId(event.tfinger.fingerId, false);
            if (id > 0) pointer(PointerAction::Move, id, fingerPoint(event.tfinger));
            break;
        }
        case SDL_FINGERUP: {
            int id = fingerPointerId(event.tfinger.fingerId, false);
            if (id <= 0) break;
            fingers_.erase(event.tfinger.fingerId);
            pointer(PointerAction::Up, id, fingerPoint(event.tfinger));
            break;
        }

        case SDL_KEYDOWN:
            if (auto key = keyFromSdl(event.key.keysym.scancode, event.key.repeat != 0)) {
                input.pressKey(*key, modifiersFromSdl(event.key.keysym.mod));
                effects.input = true;
            }
            // Besides its letter: Ctrl+F and "/" where the layout puts them, and a find key.
            if (auto shortcut = shortcutFromSdl(event.key.keysym, event.key.repeat != 0)) {
                input.pressKey(*shortcut);
                effects.input = true;
            }
            break;

        case SDL_TEXTINPUT:
            input.addText(event.text.text);
            effects.input = true;
            break;
        case SDL_TEXTEDITING:
            input.setComposition(event.edit.text);
            effects.input = true;
            break;
        case SDL_TEXTEDITING_EXT:
            // Long compositions come in this form (the hint is set by the backend); the text is
            // the receiver's to free.
            input.setComposition(event.editExt.text ? event.editExt.text : "");
            SDL_free(event.editExt.text);
            effects.input = true;
            break;

        default: break;
    }
    return effects;
}

}  // namespace engine::sdl
