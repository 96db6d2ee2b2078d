// The picture an X11 window shows from the moment it is mapped, before its first present
// arrives: without a compositor, a window mapped without a background shows what was under it
// (the desktop, or black) for the few milliseconds until its first frame is put there.
#pragma once

#include "engine/media/Picture.h"

struct SDL_Window;

namespace engine::sdl {

// Sets `picture` (the window's size, RGBA) as the window's background; does nothing on other
// video drivers or when the picture does not fit the window's visual. Call before showing it.
void setX11WindowBackground(SDL_Window* window, const Picture& picture, int x, int y);

}  // namespace engine::sdl
