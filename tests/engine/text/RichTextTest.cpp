/*
 * Checks how style tags are parsed out of a text and how the result reaches the placed glyphs. The
 * first tests call the parser directly and look at the visible text and its style runs; the later
 * ones go through the font library and look at face, colour, width and line breaks. A tag that is
 * malformed or has no partner stays in the visible text, so it takes up room like any other
 * characters.
 */
#include <gtest/gtest.h>

#include "engine/text/FontLibrary.h"
#include "engine/text/RichText.h"
#include "tests/engine/text/TextTestSupport.h"

namespace engine::text {
namespace {

using testing::TextTest;

TEST(StripRichText, RemovesOnlyWellFormedClosedTags) {
    struct Case {
        const char* input;
        const char* visible;
    };
    // A tag is removed only together with its partner, and names are case-sensitive. Colours may
    // be a name such as red or 6 or 8 hex digits; 5 digits or a G leave both tags visible. In
    // "<<b>x</b>" the first bracket is plain text and the pair after it still counts.
    const Case cases[] = {
        {"plain", "plain"},
        {"<b>bold</b> text", "bold text"},
        {"<color=#2A96FF>blue</color>", "blue"},
        {"<color=#2A96FF80>blue</color>", "blue"},
        {"<color=red>red</color>", "red"},
        {"<b>a<color=#FF0000>b</color>c</b>", "abc"},
        {"<b><b>x</b></b>", "x"},
        {"<b>unclosed", "<b>unclosed"},
        {"stray</b>", "stray</b>"},
        {"<color=#GG0000>bad hex</color>", "<color=#GG0000>bad hex</color>"},
        {"<color=#12345>short</color>", "<color=#12345>short</color>"},
        {"<i>unknown</i>", "<i>unknown</i>"},
        {"<B>case</B>", "<B>case</B>"},
        {"a < b > c", "a < b > c"},
        {"<<b>x</b>", "<x"},
        {"<b", "<b"},
        // Crossed tags: the bold pair wins, the colour opened inside it shows as text.
        {"<b><color=#FF0000>x</b></color>", "<color=#FF0000>x</color>"},
        {"[<color=#2A96FF>회의</color>]를 준비", "[회의]를 준비"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(stripRichText(c.input), c.visible);
    }
}

TEST(RichTextRuns, CarryNestedStyles) {
    RichText rich;
    rich.parse("a<b>b<color=#FF000080>c</color>d</b>e", true);
    EXPECT_EQ(rich.visible, "abcde");
    ASSERT_EQ(rich.runs.size(), 5u);
    const bool bold[] = {false, true, true, true, false};
    const bool colored[] = {false, false, true, false, false};
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // Runs index the visible text, not the input, and the end is exclusive: "c" is run 2 and
        // covers 2 to 3, although it stands much further on in the input.
        EXPECT_EQ(rich.runs[i].begin, i);
        EXPECT_EQ(rich.runs[i].end, i + 1);
        EXPECT_EQ(rich.runs[i].bold, bold[i]);
        EXPECT_EQ(rich.runs[i].hasColor, colored[i]);
    }
    EXPECT_EQ(rich.runs[2].color, engine::Color::fromRgba8(255, 0, 0, 128));

    // Parsing again into the same object must replace the old text and runs. With tags switched
    // off, the whole input is one plain run.
    rich.parse("<b>kept</b>", false);
    EXPECT_EQ(rich.visible, "<b>kept</b>");
    ASSERT_EQ(rich.runs.size(), 1u);
    EXPECT_FALSE(rich.runs[0].bold);
}

using RichLayout = TextTest;

TEST_F(RichLayout, BoldRunsUseTheBoldFaceAndAreWider) {
    TextLayout layout;
    fonts().layout("Plan <b>Plan</b>", plain(), 1000, 100, layout);
    // Four letters twice; the space between the words places no glyph, so the bold word starts at
    // index 4.
    ASSERT_EQ(layout.glyphs.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(layout.glyphs[i].bold, i >= 4) << i;
    EXPECT_GT(width("<b>Plan</b>"), width("Plan"));

    TextSettings allBold = plain();
    allBold.bold = true;
    // The bold setting and the bold tag add up: a tag inside bold text does not switch the weight
    // back.
    fonts().layout("Plan <b>Plan</b>", allBold, 1000, 100, layout);
    for (const PlacedGlyph& g : layout.glyphs) EXPECT_TRUE(g.bold);
}

TEST_F(RichLayout, ColourTagsColourTheirGlyphs) {
    TextSettings s = plain();
    s.color = engine::Color{0.1f, 0.2f, 0.3f, 0.5f};
    TextLayout layout;
    fonts().layout("a<color=#FF0000>b<color=#00FF0080>c</color>d</color>e", s, 1000, 100, layout);
    ASSERT_EQ(layout.glyphs.size(), 5u);
    const engine::Color red{1, 0, 0, 0.5f};
    // A tag replaces red, green and blue, but its alpha is multiplied by that of the settings: 80
    // hex is 128, so 128 / 255 * 0.5 is about 0.251. A tag without alpha counts as opaque and
    // gives 0.5. After the inner tag closes, "d" is red again, not the base colour.
    const engine::Color green{0, 1, 0, (128 / 255.0f) * 0.5f};
    const engine::Color expected[] = {s.color, red, green, red, s.color};
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(layout.glyphs[i].color.r, expected[i].r);
        EXPECT_FLOAT_EQ(layout.glyphs[i].color.g, expected[i].g);
        EXPECT_FLOAT_EQ(layout.glyphs[i].color.b, expected[i].b);
        EXPECT_FLOAT_EQ(layout.glyphs[i].color.a, expected[i].a);
    }
}

TEST_F(RichLayout, TagsTakeNoRoomButMalformedTagsShowAsText) {
    EXPECT_FLOAT_EQ(width("<color=#2A96FF>word</color>"), width("word"));
    TextSettings raw = plain();
    raw.richText = false;
    for (const char* text : {"<b>unclosed", "x</color>", "<colour=#FF0000>x</colour>", "<color=#XYZ>x</color>"}) {
        SCOPED_TRACE(text);
        TextLayout shown, literal;
        fonts().layout(text, plain(), 2000, 100, shown);
        fonts().layout(text, raw, 2000, 100, literal);
        EXPECT_EQ(shown.glyphs.size(), literal.glyphs.size());
        EXPECT_FLOAT_EQ(shown.contentWidth, literal.contentWidth);
        // Equal widths alone would also hold if both layouts had dropped the markup, so the text
        // must be wider than its one letter.
        EXPECT_GT(shown.contentWidth, width("x"));
    }
}

TEST_F(RichLayout, WithoutRichTextTagsAreVisible) {
    TextSettings raw = plain();
    raw.richText = false;
    TextLayout layout;
    fonts().layout("<b>x</b>", raw, 1000, 100, layout);
    // Three characters of opening tag, one letter and four of closing tag make 8 glyphs.
    EXPECT_EQ(layout.glyphs.size(), 8u);
    for (const PlacedGlyph& g : layout.glyphs) EXPECT_FALSE(g.bold);
}

TEST_F(RichLayout, MarkupInsideAWordDoesNotCreateABreak) {
    // "[회의]를" marks a word blue inside a longer word: it still wraps as one word.
    const char* text = "오늘 <color=#2A96FF>회의</color>를";
    // The coloured part would just fit on the first line, but the syllable after it would not. The
    // break must therefore fall at the space, not at the edge of the tag.
    const float w = width("오늘 회의");
    TextLayout layout;
    fonts().layout(text, plain(), w, 1000, layout);
    ASSERT_EQ(layout.lineCount, 2);
    EXPECT_FLOAT_EQ(layout.lines[0].width, width("오늘"));
    EXPECT_FLOAT_EQ(layout.lines[1].width, width("회의를"));
}

}  // namespace
}  // namespace engine::text
