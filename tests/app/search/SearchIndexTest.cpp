// The course index over small tables: what each learner's language finds without case and
// marks, the ranking (exact, prefix, substring, then course order), the fallback table for a
// chapter the learner's table lacks, the entries' places, and queries that find nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/search/SearchIndex.h"

namespace {

template <TableLanguage L>
WordTableRow<L> word(int category, int chapter, std::string korean, std::string translation,
                     std::string explanation = "설명") {
    WordTableRow<L> row;
    row.category = category;
    row.chapter = chapter;
    row.word = std::move(korean);
    row.tranlation = std::move(translation);
    row.meaning = std::move(explanation);
    return row;
}

template <TableLanguage L>
GrammarTableRow<L> grammar(int category, int chapter, std::string korean, std::string meaning, std::string translated) {
    GrammarTableRow<L> row;
    row.category = category;
    row.chapter = chapter;
    row.word = std::move(korean);
    row.meaning = std::move(meaning);
    row.tranlationmeaning = std::move(translated);
    return row;
}

// One word table per language: the same three words, in each language's words.
WordTables wordTables() {
    WordTables tables;
    tables.set<TableLanguage::USA>(makeRows<Word_USAData>({
        word<TableLanguage::USA>(1, 1, "출근", "Going to Work", "일을 하러 회사에 나가는 것"),
        word<TableLanguage::USA>(1, 1, "퇴근", "leaving work"),
        word<TableLanguage::USA>(1, 2, "한국어", "Korean"),
        // Only the English table has chapter 3: every language falls back to it there.
        word<TableLanguage::USA>(1, 3, "출근하다", "to go to work"),
    }));
    tables.set<TableLanguage::RUS>(makeRows<Word_RUSData>({
        word<TableLanguage::RUS>(1, 1, "출근", "Приход на работу"),
        word<TableLanguage::RUS>(1, 1, "퇴근", "уход с работы"),
        word<TableLanguage::RUS>(1, 2, "한국어", "корейский язык; ёмкий"),
    }));
    tables.set<TableLanguage::VNM>(makeRows<Word_VNMData>({
        word<TableLanguage::VNM>(1, 1, "출근", "đi làm"),
        word<TableLanguage::VNM>(1, 1, "퇴근", "tan làm"),
        word<TableLanguage::VNM>(1, 2, "한국어", "Ngày đầu tiếng Hàn"),
    }));
    tables.set<TableLanguage::CHN>(makeRows<Word_CHNData>({
        word<TableLanguage::CHN>(1, 1, "출근", "上班"),
        word<TableLanguage::CHN>(1, 1, "퇴근", "下班"),
        word<TableLanguage::CHN>(1, 2, "한국어", "韩语"),
    }));
    tables.set<TableLanguage::IDN>(makeRows<Word_IDNData>({
        word<TableLanguage::IDN>(1, 1, "출근", "Masuk Kerja"),
        word<TableLanguage::IDN>(1, 1, "퇴근", "pulang kerja"),
        word<TableLanguage::IDN>(1, 2, "한국어", "bahasa Korea"),
    }));
    return tables;
}

GrammarTables grammarTables() {
    GrammarTables tables;
    tables.set<TableLanguage::USA>(makeRows<Grammar_USAData>({
        grammar<TableLanguage::USA>(1, 1, "-(스)ㅂ니다", "정중한 끝맺음\n<color=#8A94A6>받침 ○</color> 먹다",
                                    "a polite ending\n<color=#8A94A6>받침 ○</color> after a consonant"),
    }));
    tables.set<TableLanguage::RUS>(makeRows<Grammar_RUSData>({
        grammar<TableLanguage::RUS>(1, 1, "-(스)ㅂ니다", "정중한 끝맺음", "Вежливое окончание"),
    }));
    return tables;
}

std::vector<std::string> words(const std::vector<SearchHit>& hits) {
    std::vector<std::string> out;
    for (const SearchHit& hit : hits) out.push_back(hit.entry->word);
    return out;
}

}  // namespace

TEST(SearchIndex, EachLearnersLanguageIsFoundWithoutCaseOrMarks) {
    const struct {
        LANGCODE lang;
        const char* query;
        const char* found;
        MatchKind match;
    } cases[] = {
        {LANGCODE::ENG, "going to work", "출근", MatchKind::Exact},
        {LANGCODE::ENG, "GOING", "출근", MatchKind::Prefix},
        {LANGCODE::RUS, "приход", "출근", MatchKind::Prefix},
        {LANGCODE::RUS, "емкий", "한국어", MatchKind::Exact},  // one of the alternatives, ё as е
        {LANGCODE::VNM, "di lam", "출근", MatchKind::Exact},
        {LANGCODE::VNM, "ngay dau", "한국어", MatchKind::Prefix},
        {LANGCODE::CHN, "上", "출근", MatchKind::Prefix},
        {LANGCODE::CHN, "语", "한국어", MatchKind::Substring},
        {LANGCODE::IDN, "KERJA", "출근", MatchKind::Substring},
        // A Korean learner reads the Korean explanations.
        {LANGCODE::KOR, "회사에", "출근", MatchKind::Substring},
    };
    const WordTables tables = wordTables();
    for (const auto& c : cases) {
        const SearchIndex index(tables, grammarTables(), c.lang);
        const auto hits = index.find(c.query, 10);
        ASSERT_FALSE(hits.empty()) << c.query;
        EXPECT_EQ(hits[0].entry->word, c.found) << c.query;
        EXPECT_EQ(hits[0].match, c.match) << c.query;
    }
}

TEST(SearchIndex, ExactBeforePrefixBeforeSubstringThenCourseOrder) {
    WordTables tables;
    tables.set<TableLanguage::USA>(makeRows<Word_USAData>({
        word<TableLanguage::USA>(1, 1, "정시 출근", "on time"),    // substring, first in the course
        word<TableLanguage::USA>(1, 2, "출근길", "commute"),       // prefix
        word<TableLanguage::USA>(2, 1, "출근하다", "go to work"),  // prefix, later category
        word<TableLanguage::USA>(3, 5, "출근", "going to work"),   // exact, last in the course
    }));
    const SearchIndex index(tables, {}, LANGCODE::ENG);
    EXPECT_EQ(words(index.find("출근", 10)), (std::vector<std::string>{"출근", "출근길", "출근하다", "정시 출근"}));
    // Initials rank the same way.
    EXPECT_EQ(words(index.find("ㅊㄱ", 10)), (std::vector<std::string>{"출근", "출근길", "출근하다", "정시 출근"}));
    // The limit keeps the best.
    EXPECT_EQ(words(index.find("출근", 2)), (std::vector<std::string>{"출근", "출근길"}));
}

TEST(SearchIndex, EntriesKnowTheirPlaceAndTheChapterFallsBackAsItsScreenDoes) {
    const SearchIndex index(wordTables(), grammarTables(), LANGCODE::RUS);
    // Course order: chapter 1's words, then its grammar, then chapter 2, then chapter 3 (English).
    std::vector<std::string> all;
    for (const SearchEntry& e : index.entries()) all.push_back(e.word);
    EXPECT_EQ(all, (std::vector<std::string>{"출근", "퇴근", "-(스)ㅂ니다", "한국어", "출근하다"}));

    const auto leaving = index.find("퇴근", 1);
    ASSERT_EQ(leaving.size(), 1u);
    EXPECT_EQ(leaving[0].entry->step, LOCATION::Word);
    EXPECT_EQ(leaving[0].entry->category, 1);
    EXPECT_EQ(leaving[0].entry->chapter, 1);
    EXPECT_EQ(leaving[0].entry->index, 1);
    EXPECT_EQ(leaving[0].entry->meaning, "уход с работы");

    const auto fallback = index.find("to go", 5);
    ASSERT_EQ(fallback.size(), 1u);
    EXPECT_EQ(fallback[0].entry->word, "출근하다");
    EXPECT_EQ(fallback[0].entry->meaning, "to go to work");
    EXPECT_EQ(fallback[0].entry->index, 0);

    const auto ending = index.find("вежливое", 5);
    ASSERT_EQ(ending.size(), 1u);
    EXPECT_EQ(ending[0].entry->step, LOCATION::Grammar);
    EXPECT_EQ(ending[0].entry->index, 0);
    // English learners see the grammar meaning's first line, without its markup.
    const SearchIndex english(wordTables(), grammarTables(), LANGCODE::ENG);
    const auto polite = english.find("polite", 5);
    ASSERT_EQ(polite.size(), 1u);
    EXPECT_EQ(polite[0].entry->meaning, "a polite ending");
}

TEST(SearchIndex, EmptyAndUnmatchedQueriesFindNothing) {
    const SearchIndex index(wordTables(), grammarTables(), LANGCODE::ENG);
    for (const char* query : {"", "   ", "?!", "없는말", "ㅋㅋ", "xyzzy"})
        EXPECT_TRUE(index.find(query, 10).empty()) << query;
    // Nothing to search in at all.
    EXPECT_TRUE(SearchIndex().find("출근", 10).empty());
    EXPECT_TRUE(SearchIndex(WordTables{}, GrammarTables{}, LANGCODE::ENG).entries().empty());
}
