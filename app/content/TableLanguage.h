// The language suffixes of the per-language tables (`Word_USA`, `Exercise_KOR`, ...) and which
// suffix a learner's language reads. Words and grammar have no Korean table (the Korean text
// stands in every language's table), so Korean learners read the English one.
#pragma once

#include <array>
#include <string_view>

#include "app/content/Enums.h"

enum class TableLanguage { KOR, USA, CHN, IDN, RUS, VNM };

inline constexpr std::array<TableLanguage, 6> kAllTableLanguages = {TableLanguage::KOR, TableLanguage::USA,
                                                                    TableLanguage::CHN, TableLanguage::IDN,
                                                                    TableLanguage::RUS, TableLanguage::VNM};

std::string_view suffixOf(TableLanguage language);

// The table a learner reads for words and grammar, and the one used when it has nothing for the
// chapter.
TableLanguage wordTableFor(LANGCODE lang);
inline constexpr TableLanguage kWordFallback = TableLanguage::USA;

// Likewise for exercises and culture pieces.
TableLanguage exerciseTableFor(LANGCODE lang);
inline constexpr TableLanguage kExerciseFallback = TableLanguage::KOR;
