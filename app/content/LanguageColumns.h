// Which column of a language-keyed table a learner reads: the Korean column for KOR and for any
// value outside the enumeration, otherwise the learner's language (`usa` is the English column
// of the text tables).
#pragma once

#include <string>

#include "app/content/CategoriesData.h"
#include "app/content/ChaptersData.h"
#include "app/content/Enums.h"
#include "app/content/GUITextData.h"
#include "app/content/IntroduceData.h"
#include "app/content/LocationsData.h"

// True for the five translated languages; KOR and unknown values read the Korean column.
bool isTranslatedLanguage(LANGCODE lang);

const std::string& textIn(const GUITextData& row, LANGCODE lang);
const std::string& textIn(const IntroduceData& row, LANGCODE lang);
const std::string& nameIn(const CategoriesData& row, LANGCODE lang);
const std::string& nameIn(const ChaptersData& row, LANGCODE lang);
const std::string& nameIn(const LocationsData& row, LANGCODE lang);
