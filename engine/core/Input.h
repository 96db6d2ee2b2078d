// Input of the current frame, filled by the backend in the Input stage: keys pressed this frame,
// raw pointer events in screen pixels, and typed text with the IME composition.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class Key { Back, Return, KeypadEnter, Tab, Backspace, Delete, Left, Right, Home, End };

enum class PointerAction { Down, Move, Up, Wheel };

struct PointerEvent {
    PointerAction action = PointerAction::Down;
    int pointerId = 0;
    float x = 0, y = 0;          // screen pixels, origin top-left
    float wheelY = 0;            // for Wheel: positive scrolls content down
};

class Input {
public:
    // Called by the backend at the start of a frame.
    void beginFrame();
    void pressKey(Key key);
    void addPointerEvent(const PointerEvent& event);
    void addText(std::string utf8);
    void setComposition(std::string utf8);

    // While held, keys, pointer events and typed text from the backend are dropped: a screen
    // that must not be touched for a moment (a verdict pause) holds the input and releases it.
    // Frames, sound and drawing go on.
    void setHeld(bool held) { held_ = held; }
    bool held() const { return held_; }

    bool keyDown(Key key) const;
    const std::vector<Key>& keysDown() const { return keys_; }
    const std::vector<PointerEvent>& pointerEvents() const { return pointer_; }
    const std::string& text() const { return text_; }
    const std::string& composition() const { return composition_; }

private:
    bool held_ = false;
    std::vector<Key> keys_;
    std::vector<PointerEvent> pointer_;
    std::string text_;
    std::string composition_;
};

} // namespace engine
