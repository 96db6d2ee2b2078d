// A small software painter for a draw list, for backends without a renderer: panels (square
// corners), pictures (nearest pixel, uv, tint, straight alpha) and the clip stack of rectangles
// and ovals. Texts are left out: the headless backend has no glyph rasteriser, and what a
// headless capture is used for (cropping a screen, checking where pictures landed) does not
// read them.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/DrawList.h"

namespace engine::ui {

// Paints `list` onto a `width` x `height` RGB canvas (three bytes a pixel) filled with the list's
// clear colour first; canvas units are scaled by the list's canvasScale.
std::vector<std::uint8_t> rasterizeDrawList(const DrawList& list, int width, int height);

}  // namespace engine::ui
