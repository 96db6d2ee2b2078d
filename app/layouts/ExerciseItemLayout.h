// The choice of a quiz question ("Prefabs/Exercise/AnswerItem"), drawn in the choice list's own
// units (rows of 60, the list scaled up to the screen): the chosen look, the not-chosen look over
// it (child 1), the label "Text" and the right-answer marker "Point"; tagged "ExerciseAnswerBtn".
#pragma once

namespace engine {
class Node;
}

inline constexpr const char* kExerciseItemTemplate = "Prefabs/Exercise/AnswerItem";
// The list is drawn this many times larger than its own units: a 60-unit row is 132 on screen.
inline constexpr float kChoiceScale = 2.2f;

void buildExerciseItem(engine::Node& root);
