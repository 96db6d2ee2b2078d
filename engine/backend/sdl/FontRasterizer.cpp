/*
 * Adapts FontLibrary::rasterize to the callback the glyph atlas calls on a coverage miss, copying
 * the bitmap's size and offsets and moving its alpha buffer instead of duplicating it.
 */
#include "engine/backend/sdl/FontRasterizer.h"

#include "engine/text/FontLibrary.h"

namespace engine::sdl {

GlyphAtlas::Rasterizer fontRasterizer(const text::FontLibrary& fonts) {
    return [&fonts](std::uint32_t glyph, bool bold, int pixelSize, GlyphImage& out) {
        text::FontLibrary::GlyphBitmap bitmap = fonts.rasterize(glyph, bold, float(pixelSize));
        out.width = bitmap.width;
        out.height = bitmap.height;
        out.left = bitmap.left;
        out.top = bitmap.top;
        out.alpha = std::move(bitmap.alpha);
    };
}

}  // namespace engine::sdl
