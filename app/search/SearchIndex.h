// Every word, expression and grammar point of the course, with its meaning in one learner's
// language and its place (category, chapter, step, position in the step's list), ready to be
// searched at every keystroke. A chapter's entries are those its study screen lists: the
// learner's table, or the fallback table when that has nothing for the chapter.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/content/Enums.h"
#include "app/content/LanguageTables.h"
#include "app/search/MatchKind.h"

struct SearchEntry {
    LOCATION step = LOCATION::Word;  // Word or Grammar
    int category = 0;
    int chapter = 0;
    int index = 0;        // in the step's list of the chapter
    std::string word;     // the Korean headword as the tables write it
    std::string meaning;  // in the learner's language (Korean learners: the Korean explanation)
    // Search forms (SearchText.h, HangulMatch.h).
    std::u32string key;
    std::u32string initials;
    std::string foldedMeaning;
    std::vector<std::string> foldedParts;  // the meaning's alternatives ("a, b; c")
};

struct SearchHit {
    const SearchEntry* entry = nullptr;
    MatchKind match = MatchKind::None;
};

class SearchIndex {
public:
    SearchIndex() = default;
    // Tables may lack a language (null rows): its chapters fall back or stay empty.
    SearchIndex(const WordTables& words, const GrammarTables& grammar, LANGCODE lang);

    // Exact matches first, then prefixes, then substrings; within each in course order
    // (category, chapter, words before grammar, list order). At most `limit` hits; none for a
    // query without letters.
    std::vector<SearchHit> find(std::string_view query, std::size_t limit) const;

    const std::vector<SearchEntry>& entries() const { return entries_; }

private:
    std::vector<SearchEntry> entries_;  // in course order
};
