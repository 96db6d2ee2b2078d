// Which physical keys the engine cares about: SDL key events to engine::Key. Escape (which
// counts as Back wherever Back is read) and the Android/Media "AC Back" key, so a desktop Escape
// behaves like a phone's back key.
#pragma once

#include <cstdint>
#include <optional>

#include <SDL_keyboard.h>

#include "engine/core/Input.h"

namespace engine::sdl {

// The engine key for a key press, or nothing for keys the engine ignores. `repeat` is set for
// the auto-repeat of a held key: only the editing keys repeat (holding Backspace deletes on,
// holding Escape must not walk back through every screen).
std::optional<Key> keyFromSdl(SDL_Scancode scancode, bool repeat);
// The command keys that depend on the layout and the modifiers: Find for Ctrl+F, for "/" without
// Ctrl or Alt, and for a keyboard's find key. Never on an auto-repeat.
std::optional<Key> shortcutFromSdl(const SDL_Keysym& keysym, bool repeat);
// The engine's modifier bits for SDL's key modifier state (either Shift, Ctrl or Alt key).
std::uint8_t modifiersFromSdl(std::uint16_t mod);

}  // namespace engine::sdl
