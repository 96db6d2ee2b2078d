// Wires the glyph atlas to the app's fonts: glyph coverage comes from FontLibrary::rasterize.
#pragma once

#include "engine/backend/sdl/GlyphAtlas.h"

namespace engine::text {
class FontLibrary;
}

namespace engine::sdl {

// The library must outlive every renderer that uses the result.
GlyphAtlas::Rasterizer fontRasterizer(const text::FontLibrary& fonts);

}  // namespace engine::sdl
