// The study-completion panel ("Prefabs/CompleteStudyPanel"): a veil over the screen and a bottom
// card with the category's character (an idle breathing clip and an occasional hop), the title,
// the next step's name, Continue and the study list; the card collapses to a small pill button.
#pragma once

namespace engine {
class Node;
}

void buildCompleteStudyPanel(engine::Node& root);
// The character with its animator and CharacterAct, filling `node`; the picture follows the
// current category when the character starts.
void placeActingCharacter(engine::Node& node);
