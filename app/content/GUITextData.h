// Rows of the `GUIText` table: the translated interface texts by key. The first row of a key is
// the one used.
#pragma once

#include <array>
#include <string>

#include "app/content/Column.h"

struct GUITextData {
    std::string key;
    std::string kor;
    std::string chn;
    std::string usa;
    std::string idn;
    std::string rus;
    std::string vnm;
};

template <>
struct RowSchema<GUITextData> {
    static std::string table() { return "GUIText"; }
    static constexpr std::array<Column<GUITextData>, 7> columns{{
        {"key", &GUITextData::key},
        {"kor", &GUITextData::kor},
        {"chn", &GUITextData::chn},
        {"usa", &GUITextData::usa},
        {"idn", &GUITextData::idn},
        {"rus", &GUITextData::rus},
        {"vnm", &GUITextData::vnm},
    }};
};
