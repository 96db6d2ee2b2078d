// One breadcrumb of the header bar: fits its text to the bar (long names are cut with "...")
// and asks the row for the width the text needs.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

class MenuController : public engine::ComponentOf<MenuController> {
public:
    // Set by the breadcrumb template.
    engine::Handle<engine::ui::Text> textComp;
    int _defaultLength = 24;
    // The byte budget of the text; taken from _defaultLength when the breadcrumb is created.
    int _maxLength = 24;

    // The text shrinks its font to fit and shows TextEllipsis(text, isEllipsis).
    void SetText(const std::optional<std::string>& text, bool isEllipsis);
    // The text to show: whole, or cut and followed by "..." when it takes more than _maxLength
    // bytes. A text of one-byte characters keeps _maxLength characters; any other keeps a third
    // of that, since a Korean or Chinese character takes three bytes. Missing gives "".
    std::string TextEllipsis(const std::optional<std::string>& text, bool isEllipsis) const;
    // The row gives the breadcrumb its text's width and a margin.
    void SetWidth();

protected:
    void awake() override;
};
