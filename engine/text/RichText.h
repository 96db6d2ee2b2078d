// Rich-text markup: <b>…</b> and <color=#RRGGBB[AA]>…</color> (or a colour name), nested. A tag
// counts as markup only when it is well formed and closed in the right order; anything else is shown
// as ordinary text, so a stray "<" or "</color>" in content stays visible instead of vanishing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine::text {

// A stretch of the visible text with one style; offsets are bytes into RichText::visible.
struct StyledRun {
    std::uint32_t begin = 0, end = 0;
    bool bold = false;
    bool hasColor = false;
    engine::Color color;
};

struct RichText {
    std::string visible;          // the text without markup
    std::vector<StyledRun> runs;  // cover `visible` in order, no gaps

    // Reuses this object's storage. With `markup` false the whole text is one plain run.
    void parse(std::string_view utf8, bool markup);
};

// The visible text without tags (malformed or unknown tags stay, as they are shown).
std::string stripRichText(std::string_view utf8);

}  // namespace engine::text
