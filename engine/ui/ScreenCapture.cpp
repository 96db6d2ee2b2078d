/*
 * Expands the backend's three-byte pixels to four bytes with full alpha, or returns an empty
 * picture when the capture has no area or its byte count does not match its dimensions.
 */
#include "engine/ui/ScreenCapture.h"

#include "engine/core/Engine.h"

namespace engine::ui {

Picture captureScreen(Engine& engine) {
    ScreenPixels capture = engine.backend().captureScreen();
    // Widened before multiplying, so the product is not computed in int.
    const std::size_t count = static_cast<std::size_t>(capture.width) * capture.height;
    if (capture.width <= 0 || capture.height <= 0 || capture.rgb.size() != count * 3) return {};
    std::vector<std::uint8_t> rgba(count * 4);
    for (std::size_t i = 0; i < count; ++i) {
        rgba[i * 4] = capture.rgb[i * 3];
        rgba[i * 4 + 1] = capture.rgb[i * 3 + 1];
        rgba[i * 4 + 2] = capture.rgb[i * 3 + 2];
        rgba[i * 4 + 3] = 255;
    }
    return Picture(capture.width, capture.height, std::move(rgba));
}

}  // namespace engine::ui
