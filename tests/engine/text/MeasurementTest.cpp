/*
 * Checks that measuring a text and laying it out agree on line count, width and height, and that
 * wrapping picks the right break points. Expected sizes are not fixed pixel numbers: they are
 * measured from pieces of the same text with the fixture's width and lineHeight helpers, so the
 * cases do not depend on the exact advances of the font. The first suite concerns preferred sizes,
 * the second the lines and glyphs that a layout places. Several tests pass one layout object to
 * layout more than once, which relies on each call replacing the earlier result.
 */
#include <gtest/gtest.h>

#include "engine/text/FontLibrary.h"
#include "tests/engine/text/TextTestSupport.h"

namespace engine::text {
namespace {

using testing::TextTest;

using PreferredSize = TextTest;

// "Business trip plans" takes one line at its full width, two at the width of "Business trip"
// (then "plans"), and three at the width of "Business". The Chinese text has no spaces: its six
// characters break as 4 + 2 and then as 2 + 2 + 2.
TEST_F(PreferredSize, HeightGrowsWithWrappedLines) {
    struct Case {
        const char* name;
        const char* text;
        const char* twoLinesAt;    // widest first line when the text takes two lines
        const char* threeLinesAt;  // the widest word: at its width the text takes three lines
    };
    const Case cases[] = {
        {"English", "Business trip plans", "Business trip", "Business"},
        {"Korean", "출장 계획을 세웁니다", "출장 계획을", "세웁니다"},
        {"Russian", "Деловая поездка завтра", "Деловая поездка", "Деловая"},
        {"Vietnamese", "Chuyến công tác", "Chuyến công", "Chuyến"},
        {"Chinese", "出差计划安排", "出差计划", "出差"},
    };
    const float line = lineHeight();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float full = width(c.text);
        // The limit equals the measured width exactly, so a line that just fits must not wrap
        // through a rounding difference between measuring and breaking.
        EXPECT_FLOAT_EQ(fonts().preferredHeight(c.text, plain(), full), line);
        EXPECT_FLOAT_EQ(fonts().preferredHeight(c.text, plain(), width(c.twoLinesAt)), 2 * line);
        EXPECT_FLOAT_EQ(fonts().preferredHeight(c.text, plain(), width(c.threeLinesAt)), 3 * line);
    }
}

TEST_F(PreferredSize, WidthOfSeparateLinesIsTheWidest) {
    const float widest = width("a much longer middle line");
    EXPECT_FLOAT_EQ(width("short\na much longer middle line\nmid"), widest);
    EXPECT_GT(widest, width("short"));
    EXPECT_FLOAT_EQ(fonts().preferredHeight("short\na much longer middle line\nmid", plain(), widest),
                    3 * lineHeight());
}

TEST_F(PreferredSize, HardLineBreaksCountEvenWhenEmpty) {
    struct Case {
        const char* text;
        int lines;
    };
    // A text with visible content or a break has one line more than it has hard breaks: "a\n" and
    // "\n" both give 2. "\r\n" counts as one break. Text with nothing visible, even if it holds
    // tags, has no line at all and height 0.
    const Case cases[] = {{"", 0}, {"a", 1}, {"a\n", 2}, {"\n", 2}, {"a\n\nb", 3}, {"a\r\nb", 2}, {"<b></b>", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FLOAT_EQ(fonts().preferredHeight(c.text, plain(), 1000), c.lines * lineHeight());
        TextLayout layout;
        fonts().layout(c.text, plain(), 1000, 1000, layout);
        EXPECT_EQ(layout.lineCount, c.lines);
    }
}

TEST_F(PreferredSize, TrailingSpacesDoNotWidenALine) {
    EXPECT_FLOAT_EQ(width("word   "), width("word"));
    EXPECT_FLOAT_EQ(width("word   \nab"), width("word"));
    EXPECT_GT(width("  word"), width("word"));  // leading spaces indent
}

TEST_F(PreferredSize, ScalesLinearlyWithFontSize) {
    const char* text = "Scale 크기 размер 尺寸";
    EXPECT_NEAR(width(text, 72), 2 * width(text, 36), 1e-3);
    // Doubling both the font size and the wrap width keeps the same break points, so the height
    // doubles as well. With the width left at its old value, the larger text could wrap into more
    // lines.
    EXPECT_NEAR(fonts().preferredHeight(text, plain(72), 2 * width(text, 36)),
                2 * fonts().preferredHeight(text, plain(36), width(text, 36)), 1e-3);
}

TEST_F(PreferredSize, LineSpacingSeparatesBaselines) {
    TextSettings s = plain();
    s.lineSpacing = 2;
    // Spacing applies between baselines, not to the first line: three lines take 1 + 2 * 2 = 5
    // line heights, not 3 * 2 = 6.
    EXPECT_FLOAT_EQ(fonts().preferredHeight("a\nb\nc", s, 1000), lineHeight() + 2 * 2 * lineHeight());
    TextLayout layout;
    fonts().layout("a\nb", s, 1000, 1000, layout);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_FLOAT_EQ(layout.lines[1].baseline - layout.lines[0].baseline, 2 * lineHeight());
}

TEST_F(PreferredSize, BoldSettingMeasuresWider) {
    TextSettings bold = plain();
    bold.bold = true;
    EXPECT_GT(fonts().preferredWidth("Measure", bold), width("Measure"));
    EXPECT_FLOAT_EQ(fonts().preferredWidth("Measure", bold), width("<b>Measure</b>"));
}

TEST_F(PreferredSize, OverflowMeasuresWithoutWrapping) {
    TextSettings s = plain();
    s.horizontalOverflow = Overflow::Overflow;
    // A width of 10 is far too narrow for this text, so a single line shows that the limit is
    // ignored.
    EXPECT_FLOAT_EQ(fonts().preferredHeight("one two three", s, 10), lineHeight());
}

using Wrapping = TextTest;

TEST_F(Wrapping, LayoutAgreesWithPreferredHeight) {
    const char* texts[] = {
        "오늘은 거래처와 회의가 있습니다. 계약서를 준비해 주세요.",
        "Please prepare the contract before the meeting with our partner.",
        "请在与合作伙伴开会之前准备好合同。",
        "<b>Xin chào</b>, tôi là <color=#2A96FF>nhân viên</color> mới.",
    };
    for (const char* text : texts) {
        // The narrow width forces many breaks and the wide one few; measuring and layout must
        // choose the same ones at each.
        for (float w : {120.0f, 300.0f, 640.0f}) {
            SCOPED_TRACE(std::string(text) + " @ " + std::to_string(w));
            TextLayout layout;
            fonts().layout(text, plain(), w, 10000, layout);
            EXPECT_FLOAT_EQ(layout.contentHeight, fonts().preferredHeight(text, plain(), w));
            EXPECT_FLOAT_EQ(layout.contentHeight, layout.lineCount * lineHeight());
            // The small allowance absorbs float error from summing advances.
            EXPECT_LE(layout.contentWidth, w + 0.01f);
            for (const LineBox& box : layout.lines) EXPECT_LE(box.width, w + 0.01f);
        }
    }
}

TEST_F(Wrapping, KoreanBreaksAtSpacesNotInsideWords) {
    // Room for four syllables: "가나다" fits, "가나다 라마바" does not; a word is never split.
    const float w = width("가나다라");
    TextLayout layout;
    fonts().layout("가나다 라마바", plain(), w, 1000, layout);
    ASSERT_EQ(layout.lineCount, 2);
    EXPECT_FLOAT_EQ(layout.lines[0].width, width("가나다"));
    EXPECT_FLOAT_EQ(layout.lines[1].width, width("라마바"));
    EXPECT_FALSE(layout.wordBroken);
}

TEST_F(Wrapping, ChineseBreaksBetweenAnyCharactersButKeepsPunctuation) {
    TextLayout layout;
    fonts().layout("会议开始", plain(), width("会议开"), 1000, layout);
    ASSERT_EQ(layout.lineCount, 2);
    EXPECT_FLOAT_EQ(layout.lines[0].width, width("会议开"));
    // A break between Han characters is a regular opportunity, so it does not count as splitting a
    // word.
    EXPECT_FALSE(layout.wordBroken);

    // "。" never starts a line: it takes the character before it along.
    fonts().layout("会议。", plain(), width("会议"), 1000, layout);
    ASSERT_EQ(layout.lineCount, 2);
    EXPECT_FLOAT_EQ(layout.lines[0].width, width("会"));
    EXPECT_FLOAT_EQ(layout.lines[1].width, width("议。"));

    // A colour change between Han characters is still a break opportunity.
    fonts().layout("会议<color=#FF0000>开始</color>", plain(), width("会议开"), 1000, layout);
    ASSERT_EQ(layout.lineCount, 2);
    EXPECT_FALSE(layout.wordBroken);
}

TEST_F(Wrapping, AWordLongerThanTheLineIsSplitByCharacter) {
    const char* text = "Supercalifragilistic word";
    const float w = width("Super");
    TextLayout layout;
    fonts().layout(text, plain(), w, 10000, layout);
    EXPECT_TRUE(layout.wordBroken);
    // At roughly five letters a line the 20 letters need about four lines, and "word" follows on a
    // line of its own.
    EXPECT_GE(layout.lineCount, 5);
    std::size_t visible = 0;
    for (const LineBox& box : layout.lines) {
        EXPECT_LE(box.width, w + 0.01f);
        EXPECT_GT(box.glyphCount, 0u);
        visible += box.glyphCount;
    }
    // 20 + 4 letters: each is placed once, none is lost or doubled at a split, and the space is
    // not counted as a glyph.
    EXPECT_EQ(visible, std::string("Supercalifragilisticword").size());
    EXPECT_FLOAT_EQ(layout.lines.back().width, width("word"));
}

TEST_F(Wrapping, NarrowerThanOneCharacterStillPlacesEveryCharacter) {
    TextLayout layout;
    // One unit is narrower than any of these letters. A line must still take at least one
    // character, or wrapping could not advance; hence three lines for three letters.
    fonts().layout("abc", plain(), 1, 1000, layout);
    EXPECT_EQ(layout.lineCount, 3);
    EXPECT_EQ(layout.glyphs.size(), 3u);
}

TEST_F(Wrapping, OverflowKeepsOneLinePerHardBreak) {
    TextSettings s = plain();
    s.horizontalOverflow = Overflow::Overflow;
    TextLayout layout;
    fonts().layout("one two three four\nfive", s, 50, 1000, layout);
    EXPECT_EQ(layout.lineCount, 2);
    // The content is wider than the 50 asked for: it reports what was placed, not the limit.
    EXPECT_FLOAT_EQ(layout.contentWidth, width("one two three four"));
}

TEST_F(Wrapping, TruncationDropsLinesThatDoNotFitWhole) {
    TextSettings s = plain();
    s.verticalOverflow = false;
    TextLayout layout;
    // Room for two and a half lines: the third would be cut through, so it is dropped whole. That
    // leaves "one" and "two", 3 + 3 = 6 glyphs, and the content height counts just the kept lines.
    const float rectHeight = 2.5f * lineHeight();
    fonts().layout("one\ntwo\nthree", s, 1000, rectHeight, layout);
    EXPECT_EQ(layout.lineCount, 2);
    EXPECT_TRUE(layout.truncated);
    EXPECT_EQ(layout.glyphs.size(), 6u);
    EXPECT_FLOAT_EQ(layout.contentHeight, 2 * lineHeight());

    s.verticalOverflow = true;
    // The same layout object is filled again, so the truncated flag from the call before must be
    // reset. All three words now count: 3 + 3 + 5 = 11 glyphs.
    fonts().layout("one\ntwo\nthree", s, 1000, rectHeight, layout);
    EXPECT_EQ(layout.lineCount, 3);
    EXPECT_FALSE(layout.truncated);
    EXPECT_EQ(layout.glyphs.size(), 11u);
}

TEST_F(Wrapping, DamagedUtf8StillLaysOut) {
    TextLayout layout;
    // FF and FE never occur in UTF-8, E0 80 is an incomplete sequence before a space, and F0 9F is
    // cut off by the end of the text.
    fonts().layout("ok \xFF\xFE broken \xE0\x80 tail \xF0\x9F", plain(), 200, 1000, layout);
    EXPECT_GT(layout.lineCount, 0);
    EXPECT_FALSE(layout.glyphs.empty());
}

}  // namespace
}  // namespace engine::text
