// Rows of the `Locations` table: the app's screens and the study steps of a chapter. `scenename`
// names a LOCATION member; the study rows stand in the order of their buttons on the study list.
#pragma once

#include <array>
#include <string>

#include "app/content/Column.h"

struct LocationsData {
    int sceneid = 0;
    std::string scenename;
    std::string type;  // "study" (any case) for the study steps
    int studyorder = 0;
    std::string menuimg;  // picture "Images/StudyList/" + menuimg
    std::string menukor;
    std::string menueng;
    std::string menuchn;
    std::string menuidn;
    std::string menuvnm;
    std::string menurus;
};

template <>
struct RowSchema<LocationsData> {
    static std::string table() { return "Locations"; }
    static constexpr std::array<Column<LocationsData>, 11> columns{{
        {"sceneid", &LocationsData::sceneid},
        {"scenename", &LocationsData::scenename},
        {"type", &LocationsData::type},
        {"studyorder", &LocationsData::studyorder},
        {"menuimg", &LocationsData::menuimg},
        {"menukor", &LocationsData::menukor},
        {"menueng", &LocationsData::menueng},
        {"menuchn", &LocationsData::menuchn},
        {"menuidn", &LocationsData::menuidn},
        {"menuvnm", &LocationsData::menuvnm},
        {"menurus", &LocationsData::menurus},
    }};
};
