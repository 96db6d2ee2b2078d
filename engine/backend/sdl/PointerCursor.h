// The mouse pointer's shape: the system hand over anything clickable, the arrow elsewhere. The
// cursors are made on first use and freed with this; a display without them keeps its arrow.
#pragma once

struct SDL_Cursor;

namespace engine::sdl {

class PointerCursor {
public:
    PointerCursor() = default;
    ~PointerCursor();
    PointerCursor(const PointerCursor&) = delete;
    PointerCursor& operator=(const PointerCursor&) = delete;

    // Shows the hand or the arrow; nothing when that one already shows.
    void show(bool hand);

private:
    SDL_Cursor* hand_ = nullptr;
    SDL_Cursor* arrow_ = nullptr;
    bool handShown_ = false;
};

}  // namespace engine::sdl
