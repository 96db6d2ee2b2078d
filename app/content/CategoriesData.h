// Rows of the `Categories` table: the six workplace categories with their names in six languages.
#pragma once

#include <array>
#include <string>

#include "app/content/Column.h"

// Row order matters: the content check wants row n to hold id n. It also wants the texts filled,
// except player, which it does not look at.
struct CategoriesData {
    int id = 0;  // a CATEGORY value 1..6
    std::string categoryname;
    std::string player;
    std::string categoryimage;
    std::string categoryeng;
    std::string categorychn;
    std::string categoryidn;
    std::string categoryvnm;
    std::string categoryrus;
};

template <>
struct RowSchema<CategoriesData> {
    static std::string table() { return "Categories"; }
    // In stored order, so a new column goes in at its stored place and the count of 9 grows with
    // it. The member's type decides the kind: id is Int, the rest are Text.
    static constexpr std::array<Column<CategoriesData>, 9> columns{{
        {"id", &CategoriesData::id},
        {"categoryname", &CategoriesData::categoryname},
        {"player", &CategoriesData::player},
        {"categoryimage", &CategoriesData::categoryimage},
        {"categoryeng", &CategoriesData::categoryeng},
        {"categorychn", &CategoriesData::categorychn},
        {"categoryidn", &CategoriesData::categoryidn},
        {"categoryvnm", &CategoriesData::categoryvnm},
        {"categoryrus", &CategoriesData::categoryrus},
    }};
};
