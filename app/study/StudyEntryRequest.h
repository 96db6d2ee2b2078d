// The entry a word or grammar screen opens at when a screen leads straight to it (the course
// search): left with the engine before the scene changes, taken once by the study screen of that
// step and chapter. Without one the screen opens at its first entry.
#pragma once

#include <optional>

#include "app/content/Enums.h"

namespace engine {
class Engine;
}

struct StudyEntry {
    LOCATION step = LOCATION::Word;
    int category = 0;
    int chapter = 0;
    int index = 0;
};

void RequestStudyEntry(engine::Engine& engine, const StudyEntry& entry);
// The requested index for this step and chapter, if one is waiting; any request is used up.
std::optional<int> TakeStudyEntry(engine::Engine& engine, LOCATION step, int category, int chapter);
