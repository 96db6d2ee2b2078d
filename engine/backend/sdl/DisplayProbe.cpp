/*
 * Looks for a usable display by cheap environment checks first, then by briefly starting SDL's
 * video and judging the driver it picked.
 */
#include "engine/backend/sdl/DisplayProbe.h"

#include <cstdlib>
#include <string_view>

#include <SDL.h>

namespace engine::sdl {
namespace {

bool environmentSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

}  // namespace

bool displayAvailable() {
    if (!environmentSet("DISPLAY") && !environmentSet("WAYLAND_DISPLAY")) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string_view name = driver ? driver : "";
    const bool shows = !name.empty() && name != "offscreen" && name != "dummy" && name != "evdev";
    // Balances the successful start above; the driver is read before this, while video still runs.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return shows;
}

}  // namespace engine::sdl
