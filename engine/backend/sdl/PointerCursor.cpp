/*
 * Switches the mouse pointer between the system's hand and arrow, calling SDL only when the wanted
 * shape differs from handShown_.
 */
#include "engine/backend/sdl/PointerCursor.h"

#include <SDL_mouse.h>

namespace engine::sdl {

PointerCursor::~PointerCursor() {
    if (handShown_ && arrow_) SDL_SetCursor(arrow_);
    if (hand_) SDL_FreeCursor(hand_);
    if (arrow_) SDL_FreeCursor(arrow_);
}

void PointerCursor::show(bool hand) {
    if (hand == handShown_) return;
    if (!hand_) hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    if (!arrow_) arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    SDL_Cursor* cursor = hand ? hand_ : arrow_;
    // handShown_ keeps its value here, so the next such call tries again.
    if (!cursor) return;
    SDL_SetCursor(cursor);
    handShown_ = hand;
}

}  // namespace engine::sdl
