// Where the 9:16 canvas sits inside a window of any shape: the largest centred viewport of the
// canvas aspect in drawable pixels, with bars on the other sides, and the mapping of window
// positions (in window points, which differ from drawable pixels on high-DPI screens) to
// screen pixels of that viewport.
#pragma once

#include "engine/core/Geometry.h"

namespace engine::sdl {

// Integer pixel rectangle of the drawable.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

class Letterbox {
public:
    static constexpr float kCanvasWidth = 1080;
    static constexpr float kCanvasHeight = 1920;

    Letterbox() = default;
    // `windowWidth/Height` in window points (what mouse events use); `drawableWidth/Height` in
    // the pixels the renderer draws into.
    Letterbox(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);

    // The canvas viewport in drawable pixels; its size is what the app sees as the screen.
    const PixelRect& viewport() const { return viewport_; }
    // Drawable pixels per canvas unit.
    float canvasScale() const { return scale_; }
    int windowWidth() const { return windowWidth_; }
    int windowHeight() const { return windowHeight_; }
    // Drawable pixels per window point (2 on a typical high-DPI screen).
    float pixelRatioX() const { return ratioX_; }
    float pixelRatioY() const { return ratioY_; }

    // A window position in points to screen pixels (origin: the viewport's top-left). Positions
    // over the bars fall outside 0..viewport size and are passed on as they are: a drag that
    // leaves the canvas must still end where it left.
    Vector2 windowToScreen(Vector2 windowPoint) const;
    // A canvas position to drawable pixels.
    Vector2 canvasToDrawable(Vector2 canvasPoint) const;

private:
    int windowWidth_ = 0, windowHeight_ = 0;
    PixelRect viewport_;
    float scale_ = 0;
    float ratioX_ = 1, ratioY_ = 1;
};

}  // namespace engine::sdl
