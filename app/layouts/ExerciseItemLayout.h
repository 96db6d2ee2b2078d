// The choice of a quiz question ("Prefabs/Exercise/AnswerItem"), one row of the choice list: the
// chosen look, the not-chosen look over it (child 1), the label "Text" and the right-answer marker
// "Point"; tagged "ExerciseAnswerBtn".
#pragma once

namespace engine {
class Node;
}

inline constexpr const char* kExerciseItemTemplate = "Prefabs/Exercise/AnswerItem";

void buildExerciseItem(engine::Node& root);
