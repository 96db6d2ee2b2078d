// The spelling report with the real Korean hunspell dictionary on a small table set.
#include <gtest/gtest.h>

#include "tests/app/content/ContentTestSupport.h"
#include "tools/media/KoreanSpelling.h"

namespace {

using media_tools::KoreanSpeller;

// The result is null when the dictionary cannot be opened; the tests that need it then skip.
std::unique_ptr<KoreanSpeller> openSpeller() { return KoreanSpeller::open(media_tools::kKoreanDictionary); }

TEST(KoreanSpelling, HangulWordsAreTheSyllableRuns) {
    // Latin letters, digits and punctuation end a run and are dropped, so "3층" leaves "층" and
    // "[NAME]" leaves nothing.
    EXPECT_EQ(media_tools::hangulWords("[NAME] 씨, OX퀴즈를 풀어요!\n3층"),
              (std::vector<std::string>{"씨", "퀴즈를", "풀어요", "층"}));
    EXPECT_TRUE(media_tools::hangulWords("Hello, world").empty());
    // Text in full-width brackets is left out altogether, so spellings that show a pronunciation
    // are not checked as words.
    EXPECT_EQ(media_tools::hangulWords("발음 ［함니다］ ［멍는데요］ 끝"), (std::vector<std::string>{"발음", "끝"}));
    // Plain brackets are only removed and the parts joined: "먹[습니다]" becomes "먹습니다".
    EXPECT_EQ(media_tools::hangulWords("먹다 → 먹[습니다], [갑니다]"),
              (std::vector<std::string>{"먹다", "먹습니다", "갑니다"}));
}

TEST(KoreanSpelling, AllowedWordsCoverTheirParticlesAndEndings) {
    auto speller = openSpeller();
    if (!speller) GTEST_SKIP() << "hunspell-ko is not installed";
    const char* unknownWords[] = {"사원증", "팀장님께서", "컨펌해요", "계속진행"};
    // Shows that the dictionary rejects these words by itself, so that a later pass is due to the
    // allow-list.
    for (const char* w : unknownWords) EXPECT_FALSE(speller->correct(w)) << w;
    // Comment lines, blank lines, indents and trailing comments do not count, which leaves three
    // words.
    speller->allow("# names and loanwords\n사원증\n  팀장님  # a title\n\n컨펌\n");
    EXPECT_EQ(speller->allowedCount(), 3u);
    for (const char* w : {"사원증", "사원증이에요", "사원증은", "팀장님께서", "팀장님", "컨펌해요", "컨펌을"})
        EXPECT_TRUE(speller->correct(w)) << w;
    // The allow-list does not excuse a spacing mistake after an allowed word's look-alike.
    EXPECT_FALSE(speller->correct("계속진행"));
    // Starts with an allowed word, but what follows is no particle or ending.
    EXPECT_FALSE(speller->correct("사원증ㅋ진행했"));
    EXPECT_TRUE(speller->correct("출근했습니다"));
}

TEST(KoreanSpelling, ReportNamesEachUnknownWordOnceWithItsFirstPlace) {
    auto speller = openSpeller();
    if (!speller) GTEST_SKIP() << "hunspell-ko is not installed";
    TempFolder data;
    // "계속진행" stands in both tables: the count is 2, and the place given is the one in GUIText.
    // "사원증을" is covered by the allowed "사원증" and must not be reported.
    data.writeTable("GUIText", R"({"dataArray":[
        {"key":"n_a","kor":"계속진행","usa":"Continue"},
        {"key":"n_b","kor":"사원증을 보여 주세요.","usa":"Show your ID"}]})");
    data.writeTable("Scenario", R"({"dataArray":[
        {"npc":"계속진행 하세요.","dictionary":["출근"]}]})");
    speller->allow("사원증\n");
    const auto report = media_tools::checkSpelling(data.path(), *speller);
    EXPECT_TRUE(report.errors.empty());
    ASSERT_EQ(report.unknown.size(), 1u);
    EXPECT_EQ(report.unknown[0].word, "계속진행");
    EXPECT_EQ(report.unknown[0].count, 2u);
    EXPECT_EQ(report.unknown[0].firstAt, "GUIText.json row 1, column kor");
    EXPECT_FALSE(report.unknown[0].suggestions.empty());

    // A table that is not JSON becomes one entry in errors and does not end the check.
    data.writeTable("Broken", "{not json");
    EXPECT_EQ(media_tools::checkSpelling(data.path(), *speller).errors.size(), 1u);
}

}  // namespace
