/*
 * Translates SDL key state in two independent ways: by physical position for the engine's keys,
 * and by layout-dependent key code for the Find command. One press can yield both, as Ctrl+F gives
 * Key::F from the first and Key::Find from the second, so the caller asks each in turn.
 */
#include "engine/backend/sdl/KeyMap.h"

namespace engine::sdl {

// Lock keys and the GUI keys have no bit here and are dropped.
std::uint8_t modifiersFromSdl(std::uint16_t mod) {
    std::uint8_t m = ModNone;
    if (mod & KMOD_SHIFT) m |= ModShift;
    if (mod & KMOD_CTRL) m |= ModCtrl;
    if (mod & KMOD_ALT) m |= ModAlt;
    return m;
}

std::optional<Key> keyFromSdl(SDL_Scancode scancode, bool repeat) {
    // Scancodes, not keycodes: the back and enter keys sit at the same place whatever the
    // keyboard layout, and an IME never remaps them.
    std::optional<Key> key;
    // Stays false unless a case sets it, so a newly added key ignores auto-repeat by default.
    bool repeats = false;
    switch (scancode) {
        case SDL_SCANCODE_ESCAPE: key = Key::Escape; break;
        case SDL_SCANCODE_AC_BACK: key = Key::Back; break;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_RETURN2: key = Key::Return; break;
        // Kept apart from Return, unlike the keypad digits below, which share a key with the
        // number row whatever Num Lock says.
        case SDL_SCANCODE_KP_ENTER: key = Key::KeypadEnter; break;
        case SDL_SCANCODE_TAB: key = Key::Tab; break;
        case SDL_SCANCODE_BACKSPACE:
            key = Key::Backspace;
            repeats = true;
            break;
        case SDL_SCANCODE_DELETE:
            key = Key::Delete;
            repeats = true;
            break;
        case SDL_SCANCODE_LEFT:
            key = Key::Left;
            repeats = true;
            break;
        case SDL_SCANCODE_RIGHT:
            key = Key::Right;
            repeats = true;
            break;
        case SDL_SCANCODE_HOME: key = Key::Home; break;
        case SDL_SCANCODE_END: key = Key::End; break;
        case SDL_SCANCODE_UP:
            key = Key::Up;
            repeats = true;
            break;
        case SDL_SCANCODE_DOWN:
            key = Key::Down;
            repeats = true;
            break;
        case SDL_SCANCODE_SPACE: key = Key::Space; break;
        case SDL_SCANCODE_F1: key = Key::F1; break;
        case SDL_SCANCODE_SLASH: key = Key::Slash; break;
        case SDL_SCANCODE_1:
        case SDL_SCANCODE_KP_1: key = Key::Digit1; break;
        case SDL_SCANCODE_2:
        case SDL_SCANCODE_KP_2: key = Key::Digit2; break;
        case SDL_SCANCODE_3:
        case SDL_SCANCODE_KP_3: key = Key::Digit3; break;
        case SDL_SCANCODE_4:
        case SDL_SCANCODE_KP_4: key = Key::Digit4; break;
        case SDL_SCANCODE_F: key = Key::F; break;
        default: break;
    }
    // A held Left keeps returning Key::Left, while a held Return gives its key on the first press
    // and nothing after.
    if (repeat && !repeats) return std::nullopt;
    return key;
}

std::optional<Key> shortcutFromSdl(const SDL_Keysym& keysym, bool repeat) {
    if (repeat) return std::nullopt;
    const bool ctrl = (keysym.mod & KMOD_CTRL) != 0;
    const bool alt = (keysym.mod & KMOD_ALT) != 0;
    const bool shift = (keysym.mod & KMOD_SHIFT) != 0;
    // Key codes here: the letter F and the slash sit where the learner's layout puts them.
    if (keysym.scancode == SDL_SCANCODE_FIND) return Key::Find;
    // Alt is excluded because AltGr can arrive as Ctrl plus Alt on Windows.
    if (keysym.sym == SDLK_f && ctrl && !alt) return Key::Find;
    // The key code ignores Shift, so without the shift test a question mark typed on a US layout
    // would also count as Find.
    if (keysym.sym == SDLK_SLASH && !ctrl && !alt && !shift) return Key::Find;
    return std::nullopt;
}

}  // namespace engine::sdl
