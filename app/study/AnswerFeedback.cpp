/*
 * Puts up the marks and the note for a wrong answer and takes them down again; wrongOn_ remembers
 * the wrongly chosen node between ShowWrong and OnMarked.
 */
#include "app/study/AnswerFeedback.h"

#include "app/navigation/NodeNames.h"
#include "app/study/NodeVisibility.h"

namespace {

void mark(engine::Node* target, const char* look, bool on) {
    if (!target) return;
    if (engine::Node* child = target->find(look)) child->setActive(on);
}

}  // namespace

void AnswerFeedback::ShowWrong(engine::Node* chosen, engine::Node* right, const std::string& label,
                               const std::string& answer, const std::string& explanation) {
    // A choice that is itself the right node never gets the wrong mark.
    if (chosen && chosen != right) {
        mark(chosen, nodes::Wrong, true);
        wrongOn_ = chosen->handle();
    }
    mark(right, nodes::Right, true);
    if (!box || !text) return;
    std::string note = "<b>" + label + ": " + answer + "</b>";
    if (!explanation.empty()) note += "\n" + explanation;
    text->setText(note);
    box->setActive(true);
}

void AnswerFeedback::OnMarked(engine::Node* markedOn) const {
    // Marking the same wrong answer again leaves its mark on.
    if (wrongOn_ && wrongOn_.get() != markedOn) mark(wrongOn_.get(), nodes::Wrong, false);
}

void AnswerFeedback::Clear(engine::Node* answers) {
    show(box, false);
    wrongOn_ = {};
    if (!answers) return;
    answers->walk([](engine::Node& node) {
        // Goes by name, because the node with the right mark is not remembered.
        if (node.name() == nodes::Right || node.name() == nodes::Wrong) node.setActive(false);
        return engine::WalkResult::Continue;
    });
}
