// Rows of the per-language grammar tables `Grammar_USA`, `Grammar_CHN`, `Grammar_IDN`,
// `Grammar_RUS`, `Grammar_VNM`: a grammar point with three Korean examples and their translations.
#pragma once

#include <array>
#include <string>

#include "app/content/Column.h"
#include "app/content/TableLanguage.h"

// One row layout for the grammar tables of every language, with the language as a template
// argument so that each table has a distinct row type. LoadContentSet files the table by that
// type, and GrammarDataArray copies the current chapter's rows from it. There is no Korean alias,
// and GrammarDataArray returns at once for KOR.
template <TableLanguage L>
struct GrammarTableRow {
    static constexpr TableLanguage language = L;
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

using Grammar_USAData = GrammarTableRow<TableLanguage::USA>;
using Grammar_CHNData = GrammarTableRow<TableLanguage::CHN>;
using Grammar_IDNData = GrammarTableRow<TableLanguage::IDN>;
using Grammar_RUSData = GrammarTableRow<TableLanguage::RUS>;
using Grammar_VNMData = GrammarTableRow<TableLanguage::VNM>;

// Describes the rows to code that knows only the row type, such as allTableSchemas, which reads
// the name and columns from here.
template <TableLanguage L>
struct RowSchema<GrammarTableRow<L>> {
    using R = GrammarTableRow<L>;
    static std::string table() { return "Grammar_" + std::string(suffixOf(L)); }
    // Pairs each column name with its member; category, chapter and star are int, the others text.
    // The array size must grow with a new entry.
    static constexpr std::array<Column<R>, 12> columns{{
        {"category", &R::category},
        {"chapter", &R::chapter},
        {"word", &R::word},
        {"star", &R::star},
        {"meaning", &R::meaning},
        {"tranlationmeaning", &R::tranlationmeaning},
        {"ex1", &R::ex1},
        {"ex2", &R::ex2},
        {"ex3", &R::ex3},
        {"meaningex1", &R::meaningex1},
        {"meaningex2", &R::meaningex2},
        {"meaningex3", &R::meaningex3},
    }};
};
