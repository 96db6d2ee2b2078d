// Whether a real window can be shown: the app's main asks before opening one, and without a
// display tells the user to choose the offscreen or headless mode instead.
#pragma once

namespace engine::sdl {

// True when DISPLAY or WAYLAND_DISPLAY is set and SDL's video starts on a driver that shows
// windows (not the offscreen or dummy ones SDL falls back to).
bool displayAvailable();

}  // namespace engine::sdl
