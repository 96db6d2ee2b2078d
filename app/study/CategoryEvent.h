// The behaviour of one category button: which category it opens and the names it was given.
// Choosing it records the category in the learner's progress and opens the study list.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"

class CategoryEvent : public engine::ComponentOf<CategoryEvent> {
public:
    int categoryID = 0;
    std::string categoryMyLang;  // the row's categoryeng
    std::string categoryKor;     // the row's categoryname

    // Bound to the category button.
    void MoveToPage();
    // Takes the row's values only when it names a category and all three texts are there, so a
    // half-filled row leaves the button as the layout made it.
    void SetCategory(int ID, const std::optional<std::string>& nameMyLang, const std::optional<std::string>& nameKor,
                     const std::optional<std::string>& image);
};
