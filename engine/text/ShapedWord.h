// A piece of text shaped once by HarfBuzz in font units, so one shape serves every font size:
// positions scale linearly because layout uses unhinted advances.
#pragma once

#include <cstdint>
#include <vector>

namespace engine::text {

struct ShapedGlyph {
    std::uint32_t glyphIndex = 0;
    std::int32_t advance = 0;               // font units
    std::int32_t xOffset = 0, yOffset = 0;  // font units, y up
    std::uint32_t cluster = 0;              // byte offset in the piece's text
    bool clusterStart = false;              // first glyph of a character cluster: a line may split here
};

struct ShapedWord {
    std::vector<ShapedGlyph> glyphs;
    std::int64_t width = 0;  // sum of advances, font units
};

}  // namespace engine::text
