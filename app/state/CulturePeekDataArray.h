// The culture pieces of the current chapter, taken from one per-language culture table; filled
// from the learner's table and, when that gave nothing, from the Korean one.
#pragma once

#include <string>
#include <vector>

#include "app/content/ChapterRows.h"
#include "app/content/CulturePeekTableData.h"
#include "app/content/LanguageTables.h"

struct CulturePeekData {
    int category = 0;
    int chapter = 0;
    std::string soundname;
    std::string charname;
    std::string flag;
    std::string flagname;
    std::string title;
    std::string description;
    std::string nextdescription;
    std::string answers;
    std::string answer;
};

class CulturePeekDataArray {
public:
    std::vector<CulturePeekData> dataArray;

    // Appends the rows of gProgress's category and chapter; never clears. Without a current
    // progress the problem is logged and nothing is added.
    template <TableLanguage L>
    void SetDataArray(const Rows<CulturePeekTableRow<L>>& rows) {
        int category = 0, chapter = 0;
        if (!rows || rows->empty() || !currentChapter(category, chapter)) return;
        appendChapterRows(dataArray, rows, category, chapter, [](const CulturePeekTableRow<L>& r) {
            return CulturePeekData{r.category, r.chapter,     r.soundname,       r.charname, r.flag,  r.flagname,
                                   r.title,    r.description, r.nextdescription, r.answers,  r.answer};
        });
    }

private:
    static bool currentChapter(int& category, int& chapter);
};

// The list of the current chapter in the learner's language, from the fallback table when the
// learner's own has nothing for it.
CulturePeekDataArray MakeCulturePeekDataArray(const CulturePeekTables& tables, LANGCODE lang);
