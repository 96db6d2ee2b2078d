/*
 * Fits a breadcrumb's text to a byte budget and reports the width it needs. SetText cuts the text
 * through TextEllipsis and hands it to the text widget; SetWidth measures what that widget holds,
 * so it belongs after SetText. awake() overwrites _maxLength, so a different budget has to be set
 * after it.
 */
#include "app/navigation/MenuController.h"

#include <cstddef>
#include <string_view>

#include "app/content/Utf16.h"
#include "engine/core/Node.h"
#include "engine/ui/LayoutElement.h"

namespace {

constexpr float kWidthMargin = 30;

// Bytes of the UTF-8 sequence that starts with `lead` (malformed bytes count alone).
std::size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// The longest prefix of whole characters that takes at most `units` UTF-16 units; a character
// beyond U+FFFF is never split in half.
std::string_view prefixOfUnits(std::string_view utf8, std::size_t units) {
    std::size_t bytes = 0;
    std::size_t taken = 0;
    while (bytes < utf8.size()) {
        std::size_t length = sequenceLength(static_cast<unsigned char>(utf8[bytes]));
        // A sequence cut off by the end of the text counts as one byte, so the prefix never runs
        // past the end.
        if (bytes + length > utf8.size()) length = 1;
        const std::size_t cost = length == 4 ? 2 : 1;
        // With one unit left, a four-byte character costs two and is left out whole.
        if (taken + cost > units) break;
        taken += cost;
        bytes += length;
    }
    return utf8.substr(0, bytes);
}

}  // namespace

void MenuController::awake() { _maxLength = _defaultLength; }

std::string MenuController::TextEllipsis(const std::optional<std::string>& text, bool isEllipsis) const {
    if (!text) return {};
    const std::size_t bytes = text->size();
    // A negative budget turns cutting off; it is tested before the cast, which would make it a
    // huge number.
    if (!isEllipsis || _maxLength < 0 || bytes <= static_cast<std::size_t>(_maxLength)) return *text;
    const bool oneBytePerCharacter = bytes == utf16Length(*text);
    // With a budget of 24, 30 Latin letters keep 24, while 10 Korean characters (30 bytes) keep 24
    // / 3 = 8. The dots come on top of the budget.
    const std::size_t keep =
        oneBytePerCharacter ? static_cast<std::size_t>(_maxLength) : static_cast<std::size_t>(_maxLength / 3);
    return std::string(prefixOfUnits(*text, keep)) + "...";
}

void MenuController::SetText(const std::optional<std::string>& text, bool isEllipsis) {
    if (!textComp) return;
    const auto& settings = textComp->settings();
    // The present font size is the upper limit, so fitting can only shrink the text.
    textComp->setBestFit(true, settings.bestFitMinSize, settings.fontSize);
    textComp->setText(TextEllipsis(text, isEllipsis));
}

void MenuController::SetWidth() {
    if (!textComp) return;
    auto* element = node().getComponent<engine::ui::LayoutElement>();
    if (!element) element = &node().addComponent<engine::ui::LayoutElement>();
    element->setPreferredWidth(textComp->preferredWidth() + kWidthMargin);
}
