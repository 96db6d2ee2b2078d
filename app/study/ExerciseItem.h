// One choice of a quiz question: its position in the list and whether it is the right answer.
// The screen only keeps the items; neither field drives behaviour.
#pragma once

#include "engine/core/Component.h"

class ExerciseItem : public engine::ComponentOf<ExerciseItem> {
public:
    static constexpr const char* kTag = "ExerciseAnswerBtn";

    int _index = -1;
    bool isAnswer = false;

    void SetIndex(int idx) { _index = idx; }
};
