// The step button of the study list ("Prefabs/StudyList/StudyButton").
#pragma once

#include "engine/core/Geometry.h"

namespace engine {
class Node;
}

inline constexpr const char* kStudyButtonTemplate = "Prefabs/StudyList/StudyButton";
// The button's cell in the study list's two-column grid.
inline constexpr engine::Vector2 kStudyButtonSize{474, 210};

// Fills a template root with the step button: card, symbol, name, story marks, score and lock.
void buildStudyButton(engine::Node& root);
