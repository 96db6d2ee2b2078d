// Rows of the `Chapters` table: every chapter of every category, twelve per category, grouped by
// category and in chapter order, with the dialogue partner's and the learner's figure names.
#pragma once

#include <array>
#include <string>

#include "app/content/Column.h"

struct ChaptersData {
    int categoryid = 0;
    int chapterid = 0;
    std::string category;  // the CATEGORY member name, any letter case
    std::string npc;       // picture "Images/Scenarios/Npc/" + npc
    std::string player;    // picture "Images/Scenarios/Player/" + player
    std::string chapterkor;
    std::string chaptereng;
    std::string chapterchn;
    std::string chapteridn;
    std::string chaptervnm;
    std::string chapterrus;
};

template <>
struct RowSchema<ChaptersData> {
    static std::string table() { return "Chapters"; }
    static constexpr std::array<Column<ChaptersData>, 11> columns{{
        {"categoryid", &ChaptersData::categoryid},
        {"chapterid", &ChaptersData::chapterid},
        {"category", &ChaptersData::category},
        {"npc", &ChaptersData::npc},
        {"player", &ChaptersData::player},
        {"chapterkor", &ChaptersData::chapterkor},
        {"chaptereng", &ChaptersData::chaptereng},
        {"chapterchn", &ChaptersData::chapterchn},
        {"chapteridn", &ChaptersData::chapteridn},
        {"chaptervnm", &ChaptersData::chaptervnm},
        {"chapterrus", &ChaptersData::chapterrus},
    }};
};
