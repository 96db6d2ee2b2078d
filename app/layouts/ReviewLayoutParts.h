// Pieces the review screens share: a filled or soft button with a translated caption, the top
// bar with its title and close button, a question over a scrim with two answers, and a message
// panel with one button.
#pragma once

#include <functional>

#include "engine/core/Geometry.h"

namespace engine {
class Node;
namespace ui {
class Text;
}  // namespace ui
}  // namespace engine

struct ReviewCaption {
    const char* kor;
    const char* key;
};

// `captionInset`: the caption's margin inside the button, so that a wide button's caption grown
// with the text size stops short of its edge (narrow buttons keep the whole width).
engine::Node& reviewButton(engine::Node& parent, const char* name, engine::Rect rect, const char* kor, const char* key,
                           bool filled, std::function<void()> onClick, float captionInset = 0);
/// Returns the title.
engine::ui::Text& reviewTopBar(engine::Node& root, const char* kor, std::function<void()> onClose);
engine::Node& reviewQuestion(engine::Node& root, const char* name, const char* kor, const char* key, ReviewCaption yes,
                             std::function<void()> onYes, ReviewCaption no, std::function<void()> onNo);
engine::Node& reviewMessage(engine::Node& root, const char* name, ReviewCaption button, std::function<void()> onClick,
                            engine::ui::Text*& text);
