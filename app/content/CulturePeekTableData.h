// Rows of the per-language culture tables `CulturePeek_KOR`, `CulturePeek_USA`,
// `CulturePeek_CHN`, `CulturePeek_IDN`, `CulturePeek_RUS`, `CulturePeek_VNM`: a listening piece
// with a question of four answers joined by U+2605 (★).
#pragma once

#include <array>
#include <string>

#include "app/content/Column.h"
#include "app/content/TableLanguage.h"

// One row layout shared by the culture tables of all six languages, with the language as a
// template argument so that each table still has its own row type. LoadContentSet uses that type
// to file the table under its language, and CulturePeekDataArray copies the rows of the current
// chapter out of it. The numbers start at 0 and the texts empty.
template <TableLanguage L>
struct CulturePeekTableRow {
    static constexpr TableLanguage language = L;
    int category = 0;
    int chapter = 0;
    std::string soundname;  // sound "Sounds/CulturePeek/" + soundname
    std::string charname;
    std::string flag;  // picture "Images/CulturePeek/" + flag
    std::string flagname;
    std::string title;
    std::string description;
    std::string nextdescription;
    std::string answers;
    std::string answer;
};

using CulturePeek_KORData = CulturePeekTableRow<TableLanguage::KOR>;
using CulturePeek_USAData = CulturePeekTableRow<TableLanguage::USA>;
using CulturePeek_CHNData = CulturePeekTableRow<TableLanguage::CHN>;
using CulturePeek_IDNData = CulturePeekTableRow<TableLanguage::IDN>;
using CulturePeek_RUSData = CulturePeekTableRow<TableLanguage::RUS>;
using CulturePeek_VNMData = CulturePeekTableRow<TableLanguage::VNM>;

// Partial specialization that gives every language the same columns; only the table name changes
// with L.
template <TableLanguage L>
struct RowSchema<CulturePeekTableRow<L>> {
    using R = CulturePeekTableRow<L>;
    static std::string table() { return "CulturePeek_" + std::string(suffixOf(L)); }
    // Each entry ties a column name to the member that holds its cells, whose type (int or
    // std::string) comes with the member pointer. A new field needs an entry here and a larger
    // array size.
    static constexpr std::array<Column<R>, 11> columns{{
        {"category", &R::category},
        {"chapter", &R::chapter},
        {"soundname", &R::soundname},
        {"charname", &R::charname},
        {"flag", &R::flag},
        {"flagname", &R::flagname},
        {"title", &R::title},
        {"description", &R::description},
        {"nextdescription", &R::nextdescription},
        {"answers", &R::answers},
        {"answer", &R::answer},
    }};
};
