// The grammar records of the current chapter, taken from one per-language grammar table; filled
// like the word list (learner's table, then the fallback table when that gave nothing).
#pragma once

#include <string>
#include <vector>

#include "app/content/ChapterRows.h"
#include "app/content/GrammarTableData.h"
#include "app/content/LanguageTables.h"

struct GrammarData {
    int category = 0;
    int chapter = 0;
    std::string word;
    int star = 0;
    std::string meaning;
    std::string tranlationmeaning;
    std::string ex1;
    std::string ex2;
    std::string ex3;
    std::string meaningex1;
    std::string meaningex2;
    std::string meaningex3;
};

class GrammarDataArray {
public:
    std::vector<GrammarData> dataArray;

    // Appends the rows of gProgress's category and chapter; never clears. Without a current
    // progress with category and chapter it throws std::logic_error: the grammar screen cannot
    // run without one and lets the error reach its caller.
    template <TableLanguage L>
    void SetDataArray(const Rows<GrammarTableRow<L>>& rows) {
        if constexpr (L == TableLanguage::KOR) {
            return;
        } else {
            if (!rows || rows->empty()) return;
            int category = 0, chapter = 0;
            currentChapter(category, chapter);
            appendChapterRows(dataArray, rows, category, chapter, [](const GrammarTableRow<L>& r) {
                return GrammarData{r.category, r.chapter, r.word, r.star,       r.meaning,    r.tranlationmeaning,
                                   r.ex1,      r.ex2,     r.ex3,  r.meaningex1, r.meaningex2, r.meaningex3};
            });
        }
    }

private:
    static void currentChapter(int& category, int& chapter);
};

// The list of the current chapter in the learner's language, from the fallback table when the
// learner's own has nothing for it.
GrammarDataArray MakeGrammarDataArray(const GrammarTables& tables, LANGCODE lang);
