// Texts of every kind of Unicode trouble through the whole text path: line breaking, grapheme
// clusters, layout at a roomy and at a one-character width, and typing and editing in an input
// field. Each case gives the number of characters a reader sees; the field must step, delete and
// insert by exactly those, and no line may start inside one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/text/TextBoundaries.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace engine::ui::test {
namespace {

struct Case {
    const char* kind;
    std::string text;
    std::size_t characters;  // user-perceived characters (grapheme clusters)
};

const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        {"regional indicator alone", "🇰", 1},
        {"regional indicator pair (a flag)", "🇰🇷", 1},
        {"flag after text", "Mina🇰🇷", 5},
        {"odd count of regional indicators", "🇰🇷🇯", 2},
        {"three flags", "🇰🇷🇯🇵🇺🇸", 3},
        {"flags among punctuation and spaces", "(🇰🇷) 🇯🇵.", 6},
        {"Korean between flags", "🇰🇷한국어🇰🇷", 5},
        {"ZWJ family", "👨‍👩‍👧", 1},
        {"ZWJ sequence before Hangul", "👩‍💻코딩", 3},
        {"ZWJ alone", "\u200D", 1},
        {"skin tone", "ok👍🏽", 3},
        {"skin tone alone", "🏽", 1},
        {"subdivision flag (tag sequence)", "🏴󠁧󠁢󠁥󠁮󠁧󠁿", 1},
        {"keycap", "1️⃣", 1},
        {"combining acute", "e\u0301", 1},
        {"Vietnamese precomposed", "Tiếng Việt", 10},
        {"Vietnamese stacked marks", "ạ\u0302b", 2},
        {"many marks on one letter", "a\u0301\u0302\u0303\u0304\u0305", 1},
        {"combining mark first", "\u0301a", 2},
        {"combining mark on a space", "a \u0301b", 3},
        {"Hebrew", "שלום", 4},
        {"Arabic", "مرحبا", 5},
        {"mixed directions", "abc שלום 123", 12},
        {"right-to-left override", "\u202Eabc\u202C", 5},
        {"directional isolates and marks", "\u2067x\u2069\u200Ey\u200F", 6},
        {"isolated leading jamo", "ᄀ", 1},
        {"leading jamo run", "ᄀᄀ", 1},
        {"isolated vowel jamo", "ᅡ", 1},
        {"jamo spelling a syllable", "ᄀ\u1161\u11A8", 1},
        {"syllable and trailing jamo", "가\u11A8", 1},
        {"compatibility jamo", "ㅎㅎ", 2},
        {"zero-width space", "a\u200Bb", 3},
        {"zero-width non-joiner", "a\u200Cb", 2},
        {"word joiner", "a\u2060b", 3},
        {"byte-order mark first", "\uFEFFabc", 4},
        {"byte-order mark inside", "ab\uFEFF", 3},
        {"noncharacters", "\uFFFF\uFFFEa", 3},
        {"astral letters", "𝐀𝐁𐌰", 3},
        {"astral ideograph", "𠀀字", 2},
        {"tab", "a\tb", 3},
        {"bell and escape", "a\u0007\u001B", 3},
        {"NUL", std::string("a\0b", 3), 3},
        {"carriage return and line feed", "a\r\nb", 3},
        {"next line and separators", "a\u0085b\u2028c\u2029", 6},
        {"invalid lead byte",
         "a\xFF"
         "b",
         3},
        {"truncated sequence at the end", "ab\xE0\xA0", 4},
        {"encoded surrogate", "\xED\xA0\x80x", 2},
        {"overlong encoding", "\xC0\xAFx", 2},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", 1},
        {"lone continuation bytes", "\x80\x80", 2},
    };
    return all;
}

bool isBoundary(const std::vector<std::size_t>& bounds, std::size_t offset) {
    return std::find(bounds.begin(), bounds.end(), offset) != bounds.end();
}

class UnicodeText : public UiFixture {
protected:
    InputField& field() {
        Node& n = node(canvas(), "Field", {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 100});
        Node& textNode = node(n, "Text", {0, 0}, {1, 1}, {0, 0});
        auto& shown = textNode.addComponent<Text>();
        auto& f = n.addComponent<InputField>();
        f.setTextComponent(&shown);
        Node& caret = node(n, "Caret", {0, 0.5f}, {0, 0.5f}, {4, 40});
        f.setCaret(&caret);
        f.activateInputField();
        return f;
    }

    void press(Key key, int times = 1) {
        for (int i = 0; i < times; ++i) {
            backend().queueKey(key);
            engine().runFrame();
        }
    }

    void type(const std::string& text) {
        backend().queueText(text);
        engine().runFrame();
    }

    // Presses `key` until the caret stops moving; how many presses moved it.
    int stepsTo(InputField& f, Key key) {
        int steps = 0;
        for (std::size_t before = f.caretPosition();; before = f.caretPosition()) {
            press(key);
            if (f.caretPosition() == before) return steps;
            EXPECT_EQ(f.caretPosition(), caretStartOfCharacter(f.text(), f.caretPosition()));
            ++steps;
        }
    }

    static std::size_t caretStartOfCharacter(const std::string& text, std::size_t offset) {
        std::size_t start = 0;
        for (std::size_t bound : text::graphemeBoundaries(text))
            if (bound <= offset) start = bound;
        return start;
    }
};

TEST_F(UnicodeText, EveryKindOfTextLaysOutWhole) {
    text::FontLibrary& fonts = *UiFixture::fonts();
    text::TextSettings settings;
    settings.fontSize = 40;
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.kind);
        const std::vector<std::size_t> bounds = text::graphemeBoundaries(c.text);
        EXPECT_EQ(bounds.size() - 1, c.characters);
        std::vector<char> breaks;
        text::lineBreaksAfter(c.text, breaks);
        ASSERT_EQ(breaks.size(), c.text.size());
        for (std::size_t i = 0; i + 1 < breaks.size(); ++i) {
            if (!breaks[i]) continue;
            EXPECT_TRUE(isBoundary(bounds, i + 1)) << "a break inside a character, after byte " << i;
        }

        // Roomy, and so narrow that each character takes a line: a line never starts inside one.
        for (float width : {2000.0f, 1.0f}) {
            text::TextLayout laid;
            fonts.layout(c.text, settings, width, 100000, laid);
            EXPECT_GE(laid.lines.size(), 1u) << width;
            for (const text::LineBox& line : laid.lines)
                EXPECT_TRUE(isBoundary(bounds, line.textBegin))
                    << "a line at width " << width << " starts inside a character, at byte " << line.textBegin;
            EXPECT_FLOAT_EQ(fonts.preferredHeight(c.text, settings, width), laid.contentHeight) << width;
        }
        EXPECT_GE(fonts.preferredWidth(c.text, settings), 0);
    }
}

TEST_F(UnicodeText, TheFieldTypesStepsDeletesAndInsertsWholeCharacters) {
    InputField& f = field();
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.kind);
        f.setText("");
        type(c.text);
        ASSERT_EQ(f.text(), c.text);
        EXPECT_EQ(f.caretPosition(), c.text.size());
        EXPECT_EQ(f.textComponent()->text(), c.text);

        // Left to the start and Right to the end, one character a press.
        EXPECT_EQ(stepsTo(f, Key::Left), static_cast<int>(c.characters));
        EXPECT_EQ(f.caretPosition(), 0u);
        EXPECT_EQ(stepsTo(f, Key::Right), static_cast<int>(c.characters));
        EXPECT_EQ(f.caretPosition(), c.text.size());

        // Typed after the first character, a letter goes in there and the rest stays.
        press(Key::Home);
        press(Key::Right);
        const std::size_t first = f.caretPosition();
        type("X");
        EXPECT_EQ(f.text(), c.text.substr(0, first) + "X" + c.text.substr(first));
        press(Key::Left);
        press(Key::Delete);
        EXPECT_EQ(f.text(), c.text);

        // Delete from the start and Backspace from the end take one character a press.
        press(Key::Home);
        press(Key::Delete, static_cast<int>(c.characters) - 1);
        EXPECT_FALSE(f.text().empty());
        press(Key::Delete);
        EXPECT_EQ(f.text(), "");
        f.setText(c.text);
        press(Key::Backspace, static_cast<int>(c.characters));
        EXPECT_EQ(f.text(), "");
        press(Key::Backspace);  // on an empty field: nothing
        EXPECT_EQ(f.text(), "");
    }
}

TEST_F(UnicodeText, ALimitKeepsWholeCharactersAndTheTextAfterTheCaret) {
    InputField& f = field();
    f.setCharacterLimit(6);
    f.setText("ab");
    press(Key::Home);
    type("🇰🇷🇯🇵");  // a flag is four units: one fits before "ab", the second would make ten
    EXPECT_EQ(f.text(), "🇰🇷ab");
    EXPECT_EQ(f.caretPosition(), std::string("🇰🇷").size());
    type("c");  // no room left
    EXPECT_EQ(f.text(), "🇰🇷ab");
    press(Key::End);
    press(Key::Backspace);
    type("👍🏽");  // four units into room for one
    EXPECT_EQ(f.text(), "🇰🇷a");
    type("de");  // one unit left: "d" goes in, "e" does not
    EXPECT_EQ(f.text(), "🇰🇷ad");
}

TEST_F(UnicodeText, TheCaretStandsAfterWhatIsBeforeIt) {
    InputField& f = field();
    Node& caret = *f.node().find("Caret");
    f.setText("가나다라");
    engine().runFrame();
    const float atEnd = RectTransform::of(caret)->worldRect().x;
    press(Key::Home);
    const float atStart = RectTransform::of(caret)->worldRect().x;
    press(Key::Right);
    const float afterOne = RectTransform::of(caret)->worldRect().x;
    EXPECT_LT(atStart, afterOne);
    EXPECT_LT(afterOne, atEnd);
    EXPECT_NEAR(afterOne - atStart, (atEnd - atStart) / 4, 1.0f) << "four syllables of one width";
    // A syllable being composed shows at the caret, and the caret after it.
    backend().setComposition("하");
    engine().runFrame();
    EXPECT_EQ(f.textComponent()->text(), "가하나다라");
    EXPECT_NEAR(RectTransform::of(caret)->worldRect().x - afterOne, afterOne - atStart, 1.0f);
}

}  // namespace
}  // namespace engine::ui::test
