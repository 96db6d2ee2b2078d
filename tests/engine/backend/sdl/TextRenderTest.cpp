/*
 * Lays out text with real fonts, draws it offscreen and judges the result by counting inked pixels
 * inside and outside regions. The tests queue commands through the fixture, with clips and masks
 * closed by pop(), then call draw() for a picture. Rectangles are in canvas units, while direct
 * pixel reads use half those values.
 */
#include <gtest/gtest.h>

#include "engine/text/TextLayout.h"
#include "engine/text/TextSettings.h"
#include "tests/engine/backend/sdl/OffscreenFixture.h"

namespace engine::sdl::testing {
namespace {

class TextRenderTest : public OffscreenTest {
protected:
    // The command keeps a pointer to the layout, so the caller's layout must outlive every draw()
    // and two texts need two layouts.
    DrawCommand& addText(Rect rect, std::string_view utf8, text::TextSettings settings, text::TextLayout& layout) {
        fonts_->layout(utf8, settings, rect.width, rect.height, layout);
        DrawCommand& command = add(DrawKind::Text, rect, settings.color);
        command.text = &layout;
        return command;
    }
};

TEST_F(TextRenderTest, GlyphsLandInsideTheirRectInTheirColour) {
    text::TextSettings settings;
    settings.fontSize = 60;
    settings.color = Color{0, 0, 0, 1};
    text::TextLayout layout;
    const Rect rect{100, 300, 800, 200};
    addText(rect, "한국어 <color=#FF0000>Business</color>", settings, layout);
    ASSERT_FALSE(layout.glyphs.empty());
    Picture frame = draw();
    const int inside = inkIn(frame, rect);
    EXPECT_GT(inside, 500) << "the text is drawn";
    EXPECT_EQ(inkTotal(frame), inside) << "nothing outside the text rectangle";
    EXPECT_GT(backend->lastRenderStats().glyphs, 8);

    // Rich-text colour reaches the pixels: some fully red ink, some black.
    int red = 0, black = 0;
    // The text rectangle in pixels: x 100..900 and y 300..500 in canvas units become 50..450 and
    // 150..250.
    for (int y = 150; y < 250; ++y)
        for (int x = 50; x < 450; ++x) {
            Rgba8 p = frame.pixel(x, y);
            red += p.r > 200 && p.g < 40 && p.b < 40;
            black += p.r < 40 && p.g < 40 && p.b < 40;
        }
    EXPECT_GT(red, 50);
    EXPECT_GT(black, 50);
}

TEST_F(TextRenderTest, ClipCutsTextAtItsEdge) {
    text::TextSettings settings;
    settings.fontSize = 80;
    settings.color = Color{0, 0, 0, 1};
    text::TextLayout layout;
    add(DrawKind::PushClip, {0, 0, 400, 1920});
    addText({100, 300, 900, 200}, "가나다라마바사아자", settings, layout);
    pop();
    Picture frame = draw();
    // The text starts at x 100 and the clip ends at 400, so 300 units of it stay visible.
    EXPECT_GT(inkIn(frame, {100, 300, 300, 200}), 300);
    EXPECT_EQ(inkIn(frame, {400, 0, 680, 1920}), 0) << "no text pixel right of the clip";
}

TEST_F(TextRenderTest, TextUnderAnOvalMaskIsCutToTheEllipse) {
    text::TextSettings settings;
    settings.fontSize = 200;
    settings.color = Color{0, 0, 0, 1};
    text::TextLayout layout;
    // Full blocks cover the oval's box edge to edge.
    ASSERT_TRUE(fonts_->hasGlyph(U'\u2588'));
    add(DrawKind::PushOvalMask, {100, 100, 400, 400});
    addText({60, 60, 1000, 600}, "█████", settings, layout);
    pop();
    Picture frame = draw();
    // The ellipse has centre (300, 300) and radius 200. The nearest point of this square, (124,
    // 124), is about 249 away, so even smoothed edges leave it blank.
    EXPECT_EQ(inkIn(frame, {100, 100, 24, 24}), 0) << "top-left corner of the oval box";
    EXPECT_EQ(inkIn(frame, {0, 0, 1080, 96}), 0) << "above the box";
    EXPECT_EQ(inkIn(frame, {504, 0, 576, 1920}), 0) << "right of the box";
    EXPECT_GT(inkIn(frame, {200, 200, 200, 200}), 1000) << "inside the oval";
}

TEST_F(TextRenderTest, GlyphsAreRasterisedOncePerSize) {
    text::TextSettings settings;
    settings.fontSize = 40;
    settings.color = Color{0, 0, 0, 1};
    text::TextLayout first, second;
    addText({0, 0, 1080, 100}, "가가가가", settings, first);
    addText({0, 200, 1080, 100}, "가가", settings, second);
    draw();
    // Four glyphs plus two. The second draw gives 6 again, not 12, because the count is per frame,
    // while the rasterization count covers both draws.
    EXPECT_EQ(backend->lastRenderStats().glyphs, 6);
    draw();
    EXPECT_EQ(backend->lastRenderStats().glyphs, 6);
    EXPECT_EQ(backend->drawListRenderer().glyphs().rasterizations(), 1u) << "one glyph at one size";
}

}  // namespace
}  // namespace engine::sdl::testing
