// The result of laying out a text in a rectangle: positioned glyphs for a renderer plus the line
// boxes and sizes that widgets and layout groups read. Coordinates are canvas units relative to the
// rectangle's top-left corner, y growing downwards.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine::text {

struct PlacedGlyph {
    std::uint32_t glyphIndex = 0;  // in the regular or the bold face, see `bold`
    bool bold = false;
    float x = 0, y = 0;  // pen origin on the baseline (glyph offsets already applied)
    float size = 0;      // canvas units per em
    engine::Color color;
};

struct LineBox {
    float x = 0;                                   // left edge of the line's visible extent after alignment
    float top = 0;                                 // top of the line box
    float baseline = 0;                            // top + ascent
    float width = 0;                               // visible width (trailing spaces do not count)
    std::uint32_t firstGlyph = 0, glyphCount = 0;  // range in TextLayout::glyphs
    std::uint32_t textBegin = 0;                   // byte offset in the visible text (markup removed) where it begins
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;  // spaces are not listed: they draw nothing
    std::vector<LineBox> lines;
    float fontSizeUsed = 0;   // the best-fit result, or the settings' size
    int lineCount = 0;        // lines placed (after truncation when vertical overflow is off)
    float contentWidth = 0;   // widest line
    float contentHeight = 0;  // first line's height plus the pitch of each further line
    float ascent = 0;         // at fontSizeUsed
    float descent = 0;        // positive, below the baseline
    float lineHeight = 0;     // ascent + descent (+ gap), before lineSpacing
    float linePitch = 0;      // distance between baselines: lineHeight * lineSpacing
    bool truncated = false;   // lines were dropped because vertical overflow is off
    bool wordBroken = false;  // a word longer than the width was split between characters

    void clear() {
        glyphs.clear();
        lines.clear();
        fontSizeUsed = 0;
        lineCount = 0;
        contentWidth = contentHeight = 0;
        ascent = descent = lineHeight = linePitch = 0;
        truncated = wordBroken = false;
    }
};

}  // namespace engine::text
