// Rows of the per-language word tables `Word_USA`, `Word_CHN`, `Word_IDN`, `Word_RUS`,
// `Word_VNM`: the Korean word and examples beside their translation. The column names are kept
// as the sheets spell them (`tranlation`, `tranlationmeaning`).
#pragma once

#include <array>
#include <string>

#include "app/content/Column.h"
#include "app/content/TableLanguage.h"

template <TableLanguage L>
struct WordTableRow {
    static constexpr TableLanguage language = L;
    int category = 0;
    int chapter = 0;
    std::string word;
    int star = 0;
    std::string tranlation;
    std::string meaning;
    std::string tranlationmeaning;
    std::string ex1;
    std::string translationex1;
    std::string ex2;
    std::string translationex2;
};

using Word_USAData = WordTableRow<TableLanguage::USA>;
using Word_CHNData = WordTableRow<TableLanguage::CHN>;
using Word_IDNData = WordTableRow<TableLanguage::IDN>;
using Word_RUSData = WordTableRow<TableLanguage::RUS>;
using Word_VNMData = WordTableRow<TableLanguage::VNM>;

template <TableLanguage L>
struct RowSchema<WordTableRow<L>> {
    using R = WordTableRow<L>;
    static std::string table() { return "Word_" + std::string(suffixOf(L)); }
    static constexpr std::array<Column<R>, 11> columns{{
        {"category", &R::category},
        {"chapter", &R::chapter},
        {"word", &R::word},
        {"star", &R::star},
        {"tranlation", &R::tranlation},
        {"meaning", &R::meaning},
        {"tranlationmeaning", &R::tranlationmeaning},
        {"ex1", &R::ex1},
        {"translationex1", &R::translationex1},
        {"ex2", &R::ex2},
        {"translationex2", &R::translationex2},
    }};
};
