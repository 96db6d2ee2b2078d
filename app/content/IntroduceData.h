// Rows of the `Introduce` table: the texts of the introduction pages by key; each key occurs
// once.
#pragma once

#include <array>
#include <string>

#include "app/content/Column.h"

struct IntroduceData {
    std::string key;
    std::string kor;
    std::string chn;
    std::string usa;
    std::string idn;
    std::string rus;
    std::string vnm;
};

template <>
struct RowSchema<IntroduceData> {
    static std::string table() { return "Introduce"; }
    static constexpr std::array<Column<IntroduceData>, 7> columns{{
        {"key", &IntroduceData::key},
        {"kor", &IntroduceData::kor},
        {"chn", &IntroduceData::chn},
        {"usa", &IntroduceData::usa},
        {"idn", &IntroduceData::idn},
        {"rus", &IntroduceData::rus},
        {"vnm", &IntroduceData::vnm},
    }};
};
