// Rows of the `WordSound` table: the sound clips of a vocabulary item and of its two example
// sentences, matched by text against the word study records.
#pragma once

#include <array>
#include <string>

#include "app/content/Column.h"

struct WordSoundData {
    std::string sound;  // clips: sound "Sounds/Word/" + name
    std::string word;
    std::string ex1;
    std::string ex1sound;
    std::string ex2;
    std::string ex2sound;
};

template <>
struct RowSchema<WordSoundData> {
    static std::string table() { return "WordSound"; }
    static constexpr std::array<Column<WordSoundData>, 6> columns{{
        {"sound", &WordSoundData::sound},
        {"word", &WordSoundData::word},
        {"ex1", &WordSoundData::ex1},
        {"ex1sound", &WordSoundData::ex1sound},
        {"ex2", &WordSoundData::ex2},
        {"ex2sound", &WordSoundData::ex2sound},
    }};
};
