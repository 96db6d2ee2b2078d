#include "engine/backend/sdl/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

Letterbox::Letterbox(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight)
    : windowWidth_(windowWidth), windowHeight_(windowHeight) {
    drawableWidth = std::max(drawableWidth, 0);
    drawableHeight = std::max(drawableHeight, 0);
    ratioX_ = windowWidth > 0 ? float(drawableWidth) / float(windowWidth) : 1.0f;
    ratioY_ = windowHeight > 0 ? float(drawableHeight) / float(windowHeight) : 1.0f;

    // Wider than 9:16: bars left and right; taller: bars above and below. Integer pixels keep
    // the canvas edges sharp and the capture the same size as the reported screen.
    const double aspect = double(kCanvasWidth) / double(kCanvasHeight);
    int width = drawableWidth;
    int height = int(std::lround(width / aspect));
    if (height > drawableHeight) {
        height = drawableHeight;
        width = int(std::lround(height * aspect));
    }
    width = std::min(width, drawableWidth);
    viewport_ = {(drawableWidth - width) / 2, (drawableHeight - height) / 2, width, height};
    scale_ = float(width) / kCanvasWidth;
}

Vector2 Letterbox::windowToScreen(Vector2 windowPoint) const {
    return {windowPoint.x * ratioX_ - float(viewport_.x), windowPoint.y * ratioY_ - float(viewport_.y)};
}

Vector2 Letterbox::canvasToDrawable(Vector2 canvasPoint) const {
    return {float(viewport_.x) + canvasPoint.x * scale_, float(viewport_.y) + canvasPoint.y * scale_};
}

}  // namespace engine::sdl
