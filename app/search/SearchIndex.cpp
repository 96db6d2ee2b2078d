/*
 * Builds the searchable list of the course and ranks its entries against a query. The constructor
 * groups table rows by chapter, fills chapters the learner's language lacks from the fallback, and
 * stores each row with its search forms computed in advance. A search then scans all entries,
 * takes the better of the Korean and the meaning match, and sorts by quality. Hits point into
 * entries_, so they are valid only as long as the index is neither replaced nor destroyed.
 */
#include "app/search/SearchIndex.h"

#include <algorithm>
#include <map>
#include <utility>

#include "app/content/TableLanguage.h"
#include "app/search/HangulMatch.h"
#include "app/search/SearchText.h"

namespace {

// One table row as the index needs it.
struct Raw {
    std::string word, meaning;
};
using Chapter = std::pair<int, int>;
using ChapterRows = std::map<Chapter, std::vector<Raw>>;

// The row type depends on the language, hence the generic visitor and the meaning passed as a
// function. Rows keep their table order within a chapter, and a language without rows gives an
// empty map.
template <template <TableLanguage> class RowT, class Meaning>
ChapterRows byChapter(const LanguageTables<RowT>& tables, TableLanguage language, Meaning meaning) {
    ChapterRows out;
    tables.visit(language, [&](const auto& rows) {
        if (!rows) return;
        for (const auto& row : *rows) out[{row.category, row.chapter}].push_back({row.word, meaning(row)});
    });
    return out;
}

// The rows a chapter's study screen lists: the learner's table, else the fallback's.
ChapterRows listed(ChapterRows chosen, const ChapterRows& fallback) {
    // The choice is made for whole chapters: one row of the learner's own keeps all fallback rows
    // out. Mixing the two would shift the positions that entries record.
    for (const auto& [chapter, rows] : fallback) {
        auto& own = chosen[chapter];
        if (own.empty()) own = rows;
    }
    return chosen;
}

// Splits at commas, semicolons and slashes, trims spaces and drops empty parts: "go,, leave; "
// gives "go" and "leave". The input is already folded, so a plain space is the only blank left to
// trim.
std::vector<std::string> alternatives(const std::string& folded) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= folded.size()) {
        std::size_t end = folded.find_first_of(",;/", start);
        if (end == std::string::npos) end = folded.size();
        std::string part = folded.substr(start, end - start);
        const std::size_t first = part.find_first_not_of(' ');
        if (first != std::string::npos) parts.push_back(part.substr(first, part.find_last_not_of(' ') - first + 1));
        start = end + 1;
    }
    return parts;
}

// For the meaning "to leave work, go home", the query "go home" is Exact, "go" is Prefix and
// "work" is Substring.
MatchKind matchFolded(const SearchEntry& entry, const std::string& query) {
    // An empty text is a prefix of everything and would match each entry. The caller checks only
    // the Korean form for emptiness.
    if (query.empty()) return MatchKind::None;
    const auto startsWith = [&](const std::string& text) { return text.compare(0, query.size(), query) == 0; };
    if (entry.foldedMeaning == query) return MatchKind::Exact;
    if (std::find(entry.foldedParts.begin(), entry.foldedParts.end(), query) != entry.foldedParts.end())
        return MatchKind::Exact;
    if (startsWith(entry.foldedMeaning) || std::any_of(entry.foldedParts.begin(), entry.foldedParts.end(), startsWith))
        return MatchKind::Prefix;
    return entry.foldedMeaning.find(query) != std::string::npos ? MatchKind::Substring : MatchKind::None;
}

}  // namespace

SearchIndex::SearchIndex(const WordTables& words, const GrammarTables& grammar, LANGCODE lang) {
    const TableLanguage chosen = wordTableFor(lang);
    const bool korean = lang == LANGCODE::KOR;
    const auto wordMeaning = [korean](const auto& row) {
        return plainFirstLine(korean ? row.meaning : row.tranlation);
    };
    const auto grammarMeaning = [korean](const auto& row) {
        return plainFirstLine(korean ? row.meaning : row.tranlationmeaning);
    };
    const ChapterRows wordRows =
        listed(byChapter(words, chosen, wordMeaning), byChapter(words, kWordFallback, wordMeaning));
    const ChapterRows grammarRows =
        listed(byChapter(grammar, chosen, grammarMeaning), byChapter(grammar, kWordFallback, grammarMeaning));

    // Joins the chapters of both maps, sorted by category and then chapter. The pointers refer to
    // wordRows and grammarRows, which outlive this map; one stays null where a chapter has only
    // words or only grammar.
    std::map<Chapter, std::pair<const std::vector<Raw>*, const std::vector<Raw>*>> chapters;
    for (const auto& [chapter, rows] : wordRows) chapters[chapter].first = &rows;
    for (const auto& [chapter, rows] : grammarRows) chapters[chapter].second = &rows;
    for (const auto& [chapter, lists] : chapters) {
        const auto add = [&](const std::vector<Raw>* rows, LOCATION step) {
            if (!rows) return;
            int index = 0;
            for (const Raw& raw : *rows) {
                SearchEntry entry;
                entry.step = step;
                entry.category = chapter.first;
                entry.chapter = chapter.second;
                // Counts every row from 0 in each list, because the study screen is later opened
                // at this position. Skipping a row here would make later entries open at the wrong
                // place.
                entry.index = index++;
                entry.word = raw.word;
                entry.meaning = raw.meaning;
                entry.key = koreanSearchForm(raw.word);
                // Made from the key, code point for code point, so positions in both agree: 출근 has
                // two syllables and two initials.
                entry.initials = hangulInitials(entry.key);
                entry.foldedMeaning = foldedSearchForm(raw.meaning);
                entry.foldedParts = alternatives(entry.foldedMeaning);
                entries_.push_back(std::move(entry));
            }
        };
        // Words go in before grammar; find() relies on this order for equal matches.
        add(lists.first, LOCATION::Word);
        add(lists.second, LOCATION::Grammar);
    }
}

std::vector<SearchHit> SearchIndex::find(std::string_view query, std::size_t limit) const {
    std::vector<SearchHit> hits;
    const std::u32string korean = koreanSearchForm(query);
    const std::string folded = foldedSearchForm(query);
    if (korean.empty()) return hits;
    std::u32string initials;
    const bool byInitials = initialsQuery(korean, initials);
    // Each entry keeps its better match, so a query can hit the headword, its initials or the
    // meaning.
    for (const SearchEntry& entry : entries_) {
        const MatchKind match =
            std::max(matchHangul(entry.key, entry.initials, korean, byInitials ? &initials : nullptr),
                     matchFolded(entry, folded));
        if (match != MatchKind::None) hits.push_back({&entry, match});
    }
    // Stable: the entries are in course order already.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const SearchHit& a, const SearchHit& b) { return a.match > b.match; });
    // Cut only after sorting, or an exact match late in the course could be lost to earlier
    // substrings.
    if (hits.size() > limit) hits.resize(limit);
    return hits;
}
