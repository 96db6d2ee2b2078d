// Greedy line filling over user-perceived characters in font units: breaks where the Unicode line
// breaking rules allow (TextBoundaries), and splits a word between characters only when it alone
// is wider than the line. Working in font units makes the result the same at every scale.
#pragma once

#include <cstdint>
#include <vector>

namespace engine::text {

struct ShapedWord;

// One user-perceived character (grapheme cluster) of a shaped piece, with all its glyphs.
struct LayoutCluster {
    const ShapedWord* word = nullptr;
    std::uint32_t firstGlyph = 0;
    std::uint32_t glyphCount = 0;
    std::int32_t advance = 0;      // font units
    std::uint16_t run = 0;         // index of the styled run it belongs to
    std::uint32_t textOffset = 0;  // byte offset in the visible text where it begins
    bool space = false;            // a breaking space: not drawn, not counted at the end of a line
    bool breakBefore = false;      // a line may break before it (never before a space)
};

// Clusters [begin, end) between two hard line breaks.
struct HardLine {
    std::uint32_t begin = 0, end = 0;
    std::uint32_t textBegin = 0;  // byte offset in the visible text where it begins
};

struct BrokenLine {
    std::uint32_t begin = 0, end = 0;  // clusters, trailing spaces included
    std::int64_t visibleWidth = 0;     // font units, trailing spaces excluded
    std::uint32_t textBegin = 0;       // byte offset in the visible text where it begins
};

struct BreakResult {
    std::int64_t widest = 0;  // font units
    bool wordBroken = false;
};

// Fills `lines` (replaced). `maxWidth` in font units; infinity for no wrapping.
BreakResult breakLines(const std::vector<LayoutCluster>& clusters, const std::vector<HardLine>& hardLines,
                       double maxWidth, std::vector<BrokenLine>& lines);

}  // namespace engine::text
