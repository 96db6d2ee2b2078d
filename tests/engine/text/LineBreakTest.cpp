// Where lines break, by the Unicode line-breaking rules with Korean set in words: a case per
// language and per kind of trouble (punctuation, numbers, hyphens, addresses, brackets). Each case
// gives the width in terms of a text that must just fit, and the lines it must give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/TextBoundaries.h"
#include "tests/engine/text/TextTestSupport.h"

namespace engine::text::testing {
namespace {

using LineBreaking = TextTest;

TEST_F(LineBreaking, FollowsTheRulesInEveryLanguage) {
    struct Case {
        const char* language;
        const char* text;
        const char* fits;                // the width: just this text
        std::vector<std::string> lines;  // as laid out (trailing spaces do not count)
    };
    const std::vector<Case> cases = {
        {"ko", "회의는 3월 15일에 합니다.", "회의는 3월", {"회의는 3월", "15일에", "합니다."}},
        {"ko", "가격은 1,000,000원입니다", "1,000,000원입니다", {"가격은", "1,000,000원입니다"}},
        {"ko", "(예시) 문장입니다", "(예시) 문장입", {"(예시)", "문장입니다"}},
        {"en", "a well-known company", "a well-know", {"a well-", "known", "company"}},
        {"en", "Write to user@example.com today", "Write to user@exam", {"Write to", "user@example.com", "today"}},
        {"en",
         "see https://www.example.org/study/word",
         "see https://www.example.org/",
         {"see https://www.example.org/", "study/word"}},
        {"ru", "Добро пожаловать!", "Добро пожаловать", {"Добро", "пожаловать!"}},
        {"zh", "会议开始了。", "会议开始了", {"会议开始", "了。"}},
        {"vi", "Xin chào các bạn", "Xin chào cá", {"Xin chào", "các bạn"}},
        {"id", "Selamat datang, rekan kerja", "Selamat datang", {"Selamat", "datang, rekan", "kerja"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + ": " + c.text);
        TextLayout layout;
        fonts().layout(c.text, plain(), width(c.fits), 10000, layout);
        ASSERT_EQ(layout.lines.size(), c.lines.size()) << c.language << ": " << c.text;
        for (std::size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_NEAR(layout.lines[i].width, width(c.lines[i]), 0.05f)
                << c.language << ": \"" << c.text << "\" line " << i << " should be \"" << c.lines[i] << "\"";
        EXPECT_FALSE(layout.wordBroken) << c.language << ": " << c.text;
    }
}

TEST(TextBoundaries, CutsKeepWholeCharacters) {
    struct Case {
        const char* text;
        std::size_t units;
        const char* prefix;
    };
    const Case cases[] = {
        {"abc", 2, "ab"},
        {"비즈니스", 3, "비즈니"},
        {"🇰🇷🇯🇵", 5, "🇰🇷"},  // a flag is four units
        {"🇰🇷🇯🇵", 3, ""},
        {"👩‍💻코딩", 5, "👩‍💻"},
        {"ạ\u0302b", 2, "ạ\u0302"},  // Vietnamese with a stacked mark
        {"", 4, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(c.text).substr(0, prefixWithinUtf16Units(c.text, c.units)), c.prefix) << c.text;
    EXPECT_EQ(lastGraphemeStart("ok👍🏽"), 2u);
    EXPECT_EQ(graphemeBoundaries("가나").size(), 3u);
}

}  // namespace
}  // namespace engine::text::testing
