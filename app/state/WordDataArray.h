// The vocabulary records of the current chapter, taken from one per-language word table. A
// study screen fills a fresh list from the learner's table and, when that gave nothing, from the
// fallback table, so the list holds the rows of exactly one language.
#pragma once

#include <string>
#include <vector>

#include "app/content/ChapterRows.h"
#include "app/content/LanguageTables.h"
#include "app/content/WordTableData.h"

struct WordData {
    int category = 0;
    int chapter = 0;
    std::string word;  // never absent: an empty cell gives the empty text
    int star = 0;
    std::string tranlation;
    std::string meaning;
    std::string tranlationmeaning;
    std::string ex1;
    std::string translationex1;
    std::string ex2;
    std::string translationex2;
};

class WordDataArray {
public:
    std::vector<WordData> dataArray;

    // Appends the rows of gProgress's category and chapter; never clears. Without a current
    // progress the problem is logged and nothing is added. There is no Korean word table, so
    // such rows are ignored.
    template <TableLanguage L>
    void SetDataArray(const Rows<WordTableRow<L>>& rows) {
        if constexpr (L == TableLanguage::KOR) {
            return;
        } else {
            int category = 0, chapter = 0;
            if (!rows || rows->empty() || !currentChapter(category, chapter)) return;
            appendChapterRows(dataArray, rows, category, chapter, [](const WordTableRow<L>& r) {
                return WordData{r.category,          r.chapter, r.word,           r.star, r.tranlation,    r.meaning,
                                r.tranlationmeaning, r.ex1,     r.translationex1, r.ex2,  r.translationex2};
            });
        }
    }

private:
    // The category and chapter of gProgress; false (logged) when there are none.
    static bool currentChapter(int& category, int& chapter);
};

// The list of the current chapter in the learner's language, from the fallback table when the
// learner's own has nothing for it.
WordDataArray MakeWordDataArray(const WordTables& tables, LANGCODE lang);
