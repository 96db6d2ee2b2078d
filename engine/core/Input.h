// Input of the current frame, filled by the backend in the Input stage: keys pressed this frame,
// raw pointer events in screen pixels, and typed text with the IME composition.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Escape is told apart from the phone's back key (a desktop screen may ask before leaving where
// a phone's back key, as specified, does not), but counts as Back for everything that reads Back:
// keyDown(Key::Back) and consumeKey(Key::Back) take it too. Find is the command key of a search
// (a keyboard's own find key, and Ctrl+F or "/" as the layout types them), besides their letters.
enum class Key {
    Back,
    Escape,
    Return,
    KeypadEnter,
    Tab,
    Backspace,
    Delete,
    Left,
    Right,
    Home,
    End,
    Up,
    Down,
    Space,
    F1,
    Slash,  // with Shift the question mark on most layouts
    Find,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    F,
};

// Modifier keys held with a key press, as bits.
enum KeyModifier : std::uint8_t { ModNone = 0, ModShift = 1, ModCtrl = 2, ModAlt = 4 };

enum class PointerAction { Down, Move, Up, Wheel };

struct PointerEvent {
    PointerAction action = PointerAction::Down;
    int pointerId = 0;
    float x = 0, y = 0;  // screen pixels, origin top-left
    float wheelY = 0;    // for Wheel: positive scrolls content down
};

class Input {
public:
    // Called by the engine at the start of a frame, before the backend adds its events.
    void beginFrame();
    // Events from outside the backend (the script driver, tests) for the next frame: added in its
    // Input stage right after the backend's own, so every reader sees them as it sees a backend's.
    void injectKey(Key key, std::uint8_t modifiers = ModNone);
    void injectText(std::string utf8);
    void injectPointerEvent(const PointerEvent& event);
    // Called by the engine after the backend's events: moves the injected events in.
    void addInjected();
    void pressKey(Key key, std::uint8_t modifiers = ModNone);
    void addPointerEvent(const PointerEvent& event);
    void addText(std::string utf8);
    void setComposition(std::string utf8);

    // While held, keys, pointer events and typed text from the backend are dropped: a screen
    // that must not be touched for a moment (a verdict pause) holds the input and releases it.
    // Frames, sound and drawing go on.
    void setHeld(bool held) { held_ = held; }
    bool held() const { return held_; }

    bool keyDown(Key key) const;
    // Pressed with exactly these modifiers.
    bool keyDown(Key key, std::uint8_t modifiers) const;
    // The modifiers of the first press of `key` this frame (ModNone when it was not pressed).
    std::uint8_t modifiersOf(Key key) const;
    // Takes a key press out of this frame: a focused text field that used the back key to put the
    // keyboard away keeps it from also closing the dialog or the screen behind.
    void consumeKey(Key key);
    const std::vector<Key>& keysDown() const { return keys_; }
    const std::vector<PointerEvent>& pointerEvents() const { return pointer_; }
    const std::string& text() const { return text_; }
    const std::string& composition() const { return composition_; }

private:
    bool held_ = false;
    std::vector<Key> keys_;
    std::vector<std::uint8_t> modifiers_;  // one per entry of keys_
    std::vector<PointerEvent> pointer_;
    std::string text_;
    std::string composition_;
    std::vector<Key> injectedKeys_;
    std::vector<std::uint8_t> injectedModifiers_;
    std::vector<PointerEvent> injectedPointer_;
    std::string injectedText_;
};

}  // namespace engine
