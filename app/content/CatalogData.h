// Rows of the catalogue tables that belong to the content set but that no screen reads: `Menus`,
// `Types` and one chapter list per category (`ChapterTravel` ... `ChapterHospital`). They are
// loaded and checked by the content tool so that the spreadsheet stays complete.
#pragma once

#include <array>
#include <string>

#include "app/content/Column.h"
#include "app/content/Enums.h"

struct MenusData {
    int id = 0;
    std::string menuname;
    std::string menuicon;
    std::string menueng;
    std::string menuchn;
    std::string menuidn;
    std::string menuvnm;
    std::string menurus;
};

template <>
struct RowSchema<MenusData> {
    static std::string table() { return "Menus"; }
    static constexpr std::array<Column<MenusData>, 8> columns{{
        {"id", &MenusData::id},
        {"menuname", &MenusData::menuname},
        {"menuicon", &MenusData::menuicon},
        {"menueng", &MenusData::menueng},
        {"menuchn", &MenusData::menuchn},
        {"menuidn", &MenusData::menuidn},
        {"menuvnm", &MenusData::menuvnm},
        {"menurus", &MenusData::menurus},
    }};
};

struct TypesData {
    int id = 0;
    std::string typename_;  // column "typename" (a C++ keyword)
    std::string typeimage;
    std::string typeeng;
    std::string typechn;
    std::string typeidn;
    std::string typevnm;
    std::string typerus;
};

template <>
struct RowSchema<TypesData> {
    static std::string table() { return "Types"; }
    static constexpr std::array<Column<TypesData>, 8> columns{{
        {"id", &TypesData::id},
        {"typename", &TypesData::typename_},
        {"typeimage", &TypesData::typeimage},
        {"typeeng", &TypesData::typeeng},
        {"typechn", &TypesData::typechn},
        {"typeidn", &TypesData::typeidn},
        {"typevnm", &TypesData::typevnm},
        {"typerus", &TypesData::typerus},
    }};
};

// The chapter list of one category; the table is named "Chapter" + the category in title case.
template <CATEGORY C>
struct CategoryChapterRow {
    static constexpr CATEGORY category = C;
    int id = 0;
    std::string chaptername;
    std::string chaptereng;
    std::string chapterchn;
    std::string chapteridn;
    std::string chaptervnm;
    std::string chapterrus;
};

using ChapterTravelData = CategoryChapterRow<CATEGORY::TRAVEL>;
using ChapterEntertainmentData = CategoryChapterRow<CATEGORY::ENTERTAINMENT>;
using ChapterCosmeticsData = CategoryChapterRow<CATEGORY::COSMETICS>;
using ChapterElectronicData = CategoryChapterRow<CATEGORY::ELECTRONIC>;
using ChapterTradeData = CategoryChapterRow<CATEGORY::TRADE>;
using ChapterHospitalData = CategoryChapterRow<CATEGORY::HOSPITAL>;

std::string chapterTableName(CATEGORY category);

template <CATEGORY C>
struct RowSchema<CategoryChapterRow<C>> {
    using R = CategoryChapterRow<C>;
    static std::string table() { return chapterTableName(C); }
    static constexpr std::array<Column<R>, 7> columns{{
        {"id", &R::id},
        {"chaptername", &R::chaptername},
        {"chaptereng", &R::chaptereng},
        {"chapterchn", &R::chapterchn},
        {"chapteridn", &R::chapteridn},
        {"chaptervnm", &R::chaptervnm},
        {"chapterrus", &R::chapterrus},
    }};
};
