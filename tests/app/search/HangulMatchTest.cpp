// Korean matching as a learner types: prefixes and substrings, initial consonants, and the last
// syllable still in composition, on the search forms of real headwords.
#include <gtest/gtest.h>

#include "app/search/HangulMatch.h"
#include "app/search/SearchText.h"

namespace {

MatchKind match(const char* text, const char* query) {
    const std::u32string key = koreanSearchForm(text);
    const std::u32string typed = koreanSearchForm(query);
    std::u32string initials;
    const bool byInitials = initialsQuery(typed, initials);
    return matchHangul(key, hangulInitials(key), typed, byInitials ? &initials : nullptr);
}

const char* name(MatchKind kind) {
    switch (kind) {
        case MatchKind::None: return "None";
        case MatchKind::Substring: return "Substring";
        case MatchKind::Prefix: return "Prefix";
        case MatchKind::Exact: return "Exact";
    }
    return "?";
}

}  // namespace

TEST(HangulMatch, PrefixSubstringAndWholeWord) {
    const struct {
        const char* text;
        const char* query;
        MatchKind expected;
    } cases[] = {
        {"출근", "출근", MatchKind::Exact},
        {"출근", "출", MatchKind::Prefix},
        {"한국어", "국어", MatchKind::Substring},
        {"출근", "퇴근", MatchKind::None},
        {"출근", "출근하다", MatchKind::None},
        // Spaces and punctuation count for nothing on either side.
        {"처음 뵙겠습니다", "처음뵙", MatchKind::Prefix},
        {"처음 뵙겠습니다", "처음 뵙겠습니다!", MatchKind::Exact},
        {"-(스)ㅂ니다", "ㅂ니다", MatchKind::Substring},
        {"KPI 보고서", "kpi", MatchKind::Prefix},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(name(match(c.text, c.query)), name(c.expected)) << c.text << " / " << c.query;
}

TEST(HangulMatch, InitialConsonants) {
    const struct {
        const char* text;
        const char* query;
        MatchKind expected;
    } cases[] = {
        {"출근", "ㅊㄱ", MatchKind::Exact},
        {"한국어", "ㅎㄱㅇ", MatchKind::Exact},
        {"한국어", "ㅎㄱ", MatchKind::Prefix},
        {"한국어", "ㄱㅇ", MatchKind::Substring},
        {"출근하다", "ㅊㄱ", MatchKind::Prefix},
        {"처음 뵙겠습니다", "ㅊㅇㅂ", MatchKind::Prefix},
        {"퇴근", "ㅊㄱ", MatchKind::None},
        // Conjoining initials, as some input methods hand them over, are the same letters.
        {"출근", "\u110E\u1100", MatchKind::Exact},
        // A cluster closes a syllable and begins none.
        {"몫", "ㄳ", MatchKind::None},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(name(match(c.text, c.query)), name(c.expected)) << c.text << " / " << c.query;
}

TEST(HangulMatch, TheLastSyllableStillInComposition) {
    const struct {
        const char* text;
        const char* query;
        MatchKind expected;
    } cases[] = {
        // ㅊㅜㄹㄱㅡ: the last syllable will take a final consonant.
        {"출근", "출그", MatchKind::Prefix},
        {"출구", "출그", MatchKind::None},
        // ㅊㅜㄹㄱ shows 춝: the cluster's second consonant begins the next syllable.
        {"출근", "춝", MatchKind::Prefix},
        // ㅎㅏㄴ shows 한, which may still become 하나.
        {"하나", "한", MatchKind::Prefix},
        {"한국어", "한", MatchKind::Prefix},
        // A lone consonant after the syllables: any syllable it begins.
        {"한국어", "한ㄱ", MatchKind::Prefix},
        {"한국어", "한구", MatchKind::Prefix},
        {"한국어", "한국ㅇ", MatchKind::Prefix},
        {"한국어", "한국어ㄹ", MatchKind::None},
        // ㄱㅗ becomes 과 with the next vowel.
        {"과장님", "고", MatchKind::Prefix},
        {"과장님", "과자", MatchKind::Prefix},
        // Composition inside the word.
        {"처음 뵙겠습니다", "뵙겠스", MatchKind::Substring},
        // Once the word is typed whole it is exact; a syllable still open is not.
        {"출근", "출근", MatchKind::Exact},
        {"한국", "한구", MatchKind::Prefix},
        // The final consonant is not the next initial: no match.
        {"하나", "항", MatchKind::None},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(name(match(c.text, c.query)), name(c.expected)) << c.text << " / " << c.query;
}

TEST(SearchText, FoldsCaseAndMarksInEveryLanguage) {
    const struct {
        const char* typed;
        const char* stored;
    } same[] = {
        {"ngay dau", "Ngày đầu"},                    // Vietnamese: marks and đ
        {"DI LAM", "đi làm"},                        //
        {"елка", "Ёлка"},                            // Russian: ё as е, case
        {"приход на работу", "Приход  на\nработу"},  // white space runs
        {"masuk kerja", "Masuk Kerja"},              // Indonesian
        {"going to work", "Going to Work"},          // English
        {"cafe", "Café"},
        {"上班", "上班"},   // Chinese keeps its characters
        {"ａｂｃ", "abc"},  // full-width letters
    };
    for (const auto& c : same) EXPECT_EQ(foldedSearchForm(c.typed), foldedSearchForm(c.stored)) << c.typed;
    EXPECT_EQ(foldedSearchForm("  Ngày ĐẦU  tiên "), "ngay dau tien");
    EXPECT_NE(foldedSearchForm("上班"), foldedSearchForm("下班"));
    // Broken UTF-8 is nothing to search for rather than a failure.
    EXPECT_EQ(foldedSearchForm("\xC3"), "");
}

TEST(SearchText, ShownMeaningIsTheFirstLineWithoutMarkup) {
    EXPECT_EQ(plainFirstLine("официальное окончание\n<color=#8A94A6>받침 ○</color> после"), "официальное окончание");
    EXPECT_EQ(plainFirstLine("  <b>[출근]</b>하다 "), "출근하다");
    EXPECT_EQ(plainFirstLine(""), "");
}
