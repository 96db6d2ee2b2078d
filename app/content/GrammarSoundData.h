// Rows of the `GrammarSound` table: the sound clips of the grammar examples, matched by text
// against the grammar study records.
#pragma once

#include <array>
#include <string>

#include "app/content/Column.h"

struct GrammarSoundData {
    std::string sound;  // clips: sound "Sounds/Grammar/" + name
    std::string word;
    std::string meaning;
    std::string ex1;
    std::string ex1sound;
    std::string ex2;
    std::string ex2sound;
};

template <>
struct RowSchema<GrammarSoundData> {
    static std::string table() { return "GrammarSound"; }
    static constexpr std::array<Column<GrammarSoundData>, 7> columns{{
        {"sound", &GrammarSoundData::sound},
        {"word", &GrammarSoundData::word},
        {"meaning", &GrammarSoundData::meaning},
        {"ex1", &GrammarSoundData::ex1},
        {"ex1sound", &GrammarSoundData::ex1sound},
        {"ex2", &GrammarSoundData::ex2},
        {"ex2sound", &GrammarSoundData::ex2sound},
    }};
};
