// The step button of the study list ("Prefabs/StudyList/StudyButton"), and the small placing
// helpers the study screens' layouts share: boxes placed from their parent's top-left corner in
// canvas units (y down, as a designer measures a screen), panels, labels and pictures.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Geometry.h"
#include "engine/text/TextSettings.h"

namespace engine {
class Node;
}
namespace engine::ui {
class Image;
class Text;
}

inline constexpr const char* kStudyButtonTemplate = "Prefabs/StudyList/StudyButton";
// The button's cell in the study list's two-column grid.
inline constexpr engine::Vector2 kStudyButtonSize{474, 210};

namespace studylayout {

// A child placed by its top-left corner (x, y from the parent's top-left, y down) and size.
engine::Node& box(engine::Node& parent, std::string name, engine::Rect rect);
// A child that covers its parent.
engine::Node& fill(engine::Node& parent, std::string name);
// A plain or rounded coloured panel on `node`.
engine::ui::Image& panel(engine::Node& node, engine::Color color, float radius = 0);
// A picture by resource path, kept in proportion; a missing file leaves it empty.
engine::ui::Image& picture(engine::Node& node, std::string_view path);
engine::ui::Text& label(engine::Node& node, std::string text, float size, engine::Color color, bool bold = false,
                        engine::text::HorizontalAlign align = engine::text::HorizontalAlign::Left,
                        engine::text::VerticalAlign vertical = engine::text::VerticalAlign::Middle);

} // namespace studylayout

// Fills a template root with the step button: card, symbol, name, story marks, score and lock.
void buildStudyButton(engine::Node& root);
