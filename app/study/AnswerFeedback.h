// What the quiz shows after a wrong answer, besides the sound and the shake: the chosen answer
// marked wrong, the right one marked right, and a note in the question card with the right answer
// and the question's explanation (the table's `statement`) where it has one. The marks are
// children "Right" and "Wrong" of a choice row or of the O and X buttons.
#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"

struct AnswerFeedback {
    // ---- Set by the screen layout.
    engine::Handle<engine::Node> box;       // the note; its layout sizes it to its text
    engine::Handle<engine::ui::Text> text;  // the note's text

    // `chosen` and `right` carry the marks (either may be null: a choice list without the right
    // answer, an O/X question confirmed without a choice). `answer` is the right answer as the
    // learner reads it; `explanation` may be empty.
    void ShowWrong(engine::Node* chosen, engine::Node* right, const std::string& label, const std::string& answer,
                   const std::string& explanation);
    // Another answer marked: the old wrong mark goes, the right one and the note stay.
    void OnMarked(engine::Node* markedOn) const;
    // The next question: the note and every mark under `answers` go.
    void Clear(engine::Node* answers);
    bool shown() const { return box && box->activeSelf(); }

private:
    engine::Handle<engine::Node> wrongOn_;
};
