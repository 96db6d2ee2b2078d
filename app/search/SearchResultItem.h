// One row of the course search's results: the Korean headword, its meaning in the learner's
// language and where it is taught. The search screen's template carries it; the screen fills
// each copy.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

class SearchResultItem : public engine::ComponentOf<SearchResultItem> {
public:
    engine::Handle<engine::ui::Text> word;
    engine::Handle<engine::ui::Text> meaning;
    engine::Handle<engine::ui::Text> place;
};
