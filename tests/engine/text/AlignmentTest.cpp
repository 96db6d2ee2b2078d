/*
 * Checks where FontLibrary::layout puts lines and glyphs in a rectangle, and which font size best
 * fit chooses. Expected positions are computed from the fixture's own width() and lineHeight(), so
 * they follow the font in use instead of fixed numbers. Alignment and BestFit are two names for
 * the same fixture and only group the tests. The best-fit cases without a known size are compared
 * with a plain search over the sizes, which uses layout without best fit.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/text/FontLibrary.h"
#include "tests/engine/text/TextTestSupport.h"

namespace engine::text {
namespace {

using testing::TextTest;

using Alignment = TextTest;

TEST_F(Alignment, MovesLinesWithinTheRectangle) {
    constexpr float W = 1000, H = 500;
    const char* text = "Hello\nwide second line";
    const float w0 = width("Hello"), w1 = width("wide second line");
    const float h = 2 * lineHeight();
    struct Case {
        HorizontalAlign h;
        VerticalAlign v;
        float x0, x1, top;
    };
    const Case cases[] = {
        {HorizontalAlign::Left, VerticalAlign::Top, 0, 0, 0},
        {HorizontalAlign::Center, VerticalAlign::Middle, (W - w0) / 2, (W - w1) / 2, (H - h) / 2},
        {HorizontalAlign::Right, VerticalAlign::Bottom, W - w0, W - w1, H - h},
        {HorizontalAlign::Right, VerticalAlign::Top, W - w0, W - w1, 0},
        {HorizontalAlign::Left, VerticalAlign::Bottom, 0, 0, H - h},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.h) * 10 + static_cast<int>(c.v));
        TextSettings s = plain();
        s.hAlign = c.h;
        s.vAlign = c.v;
        TextLayout layout;
        fonts().layout(text, s, W, H, layout);
        ASSERT_EQ(layout.lines.size(), 2u);
        EXPECT_NEAR(layout.lines[0].x, c.x0, 1e-3);
        EXPECT_NEAR(layout.lines[1].x, c.x1, 1e-3);
        EXPECT_NEAR(layout.lines[0].top, c.top, 1e-3);
        EXPECT_NEAR(layout.lines[0].baseline, c.top + layout.ascent, 1e-3);
        // Glyphs sit on their line's baseline, starting at its left edge.
        const PlacedGlyph& first = layout.glyphs[layout.lines[1].firstGlyph];
        EXPECT_NEAR(first.x, c.x1, 1e-3);
        EXPECT_NEAR(first.y, layout.lines[1].baseline, 1e-3);
        EXPECT_FLOAT_EQ(first.size, 36);
    }
}

TEST_F(Alignment, GlyphsAdvanceLeftToRight) {
    TextLayout layout;
    fonts().layout("가나 ab 中文", plain(), 1000, 100, layout);
    // Eight characters give six glyphs, as the two spaces get none; index 2 is therefore the "a".
    ASSERT_EQ(layout.glyphs.size(), 6u);
    for (std::size_t i = 1; i < layout.glyphs.size(); ++i) EXPECT_GT(layout.glyphs[i].x, layout.glyphs[i - 1].x);
    // The space between words is kept as distance.
    EXPECT_NEAR(layout.glyphs[2].x, width("가나 a") - width("a"), 1e-3);
}

using BestFit = TextTest;

// Whether the text fits at a size, from the preferred sizes alone.
bool fitsAt(FontLibrary& fonts, std::string_view text, float size, float w, float h) {
    TextSettings s;
    s.fontSize = size;
    TextLayout layout;
    fonts.layout(text, s, w, h, layout);
    // Height alone is not enough: a long word cut into pieces could still be low enough, so a
    // broken word counts as not fitting. The 0.01 absorbs rounding.
    return !layout.wordBroken && fonts.preferredHeight(text, s, w) <= h + 0.01f;
}

TEST_F(BestFit, PicksTheLargestWholeSizeThatFits) {
    struct Case {
        const char* text;
        float w, h;
        float expected;  // 0: check against a size-by-size search
    };
    const float oneLineAt40 = lineHeight(40);
    // In the first case the width allows size 30 and half a unit more, so 31 would need a second
    // line, for which a height of one line at 40 has no room.
    const Case cases[] = {
        {"Hello world", width("Hello world", 30) + 0.5f, oneLineAt40, 30},
        {"Hello world", 2000, 2000, 40},  // everything fits: the largest
        {"Hello world", 5, 5, 10},        // nothing fits: the smallest
        {"여행 카테고리 › 1장 › 단어", 400, 120, 0},
        {"Supercalifragilistic", 300, 1000, 0},  // the word must fit whole
        {"出差计划安排会议开始", 250, 130, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextSettings s = plain();
        s.bestFit = true;
        s.bestFitMinSize = 10;
        s.bestFitMaxSize = 40;
        TextLayout layout;
        fonts().layout(c.text, s, c.w, c.h, layout);
        float expected = c.expected;
        if (expected == 0) {
            expected = 10;
            // Goes down from 40, so the first size that fits is the largest. Ending at 10 would
            // not tell a fit from the fallback, hence the ASSERT after the loop.
            for (float size = 40; size >= 10; size -= 1)
                if (fitsAt(fonts(), c.text, size, c.w, c.h)) {
                    expected = size;
                    break;
                }
            ASSERT_GT(expected, 10) << "case should fit at some size";
        }
        EXPECT_FLOAT_EQ(layout.fontSizeUsed, expected);
        for (const PlacedGlyph& g : layout.glyphs) EXPECT_FLOAT_EQ(g.size, expected);
        // At the smallest size the text may stick out of the rectangle, as in the 5 by 5 case, so
        // its extent is checked only above that.
        if (expected > 10) {
            EXPECT_LE(layout.contentHeight, c.h + 0.01f);
            EXPECT_LE(layout.contentWidth, c.w + 0.01f);
        }
    }
}

// Limits that are not whole are rounded into the range: at most 24.7 gives 24, at least 10.5 gives
// 11. The font size of 90 plays no part in either result.
TEST_F(BestFit, IgnoresTheFontSizeAndUsesWholeSizes) {
    TextSettings s = plain(90);
    s.bestFit = true;
    s.bestFitMinSize = 10.5f;
    s.bestFitMaxSize = 24.7f;
    TextLayout layout;
    fonts().layout("short", s, 1000, 1000, layout);
    EXPECT_FLOAT_EQ(layout.fontSizeUsed, 24);
    fonts().layout("short", s, 1, 1, layout);
    EXPECT_FLOAT_EQ(layout.fontSizeUsed, 11);
}

}  // namespace
}  // namespace engine::text
