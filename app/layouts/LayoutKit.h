// The placing and widget helpers every screen builder uses, so that a label or an icon button is
// built one way on every screen. Geometry is in canvas units of the portrait reference
// (theme::canvasWidth x theme::canvasHeight); colours and sizes come from Theme.h.
//
//   box(parent, name, {x, y, w, h})   a child placed by its top-left corner, y down from the
//                                     parent's top, as a designer measures a screen
//   fill(parent, name)                a child covering its parent
//   place(node, position, size, anchor)  centred on an anchor of the parent (default: its centre)
//   row(node, top, height, width)     centred across the parent, `top` units below its top
//   rectOf(node)                      the node's rectangle, added on a bare template root
//   panel / picture / label / iconButton / translate: the widgets on a node
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/layouts/Theme.h"
#include "engine/core/Geometry.h"
#include "engine/text/TextSettings.h"

namespace engine {
class Node;
class Picture;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace kit {

// ---- Nodes and their rectangles -----------------------------------------------------------------

engine::Node& box(engine::Node& parent, std::string name, engine::Rect rect);
engine::Node& fill(engine::Node& parent, std::string name);
// Template roots are plain nodes until a builder gives them a rectangle.
engine::ui::RectTransform& rectOf(engine::Node& node);
engine::ui::RectTransform& place(engine::Node& node, engine::Vector2 position, engine::Vector2 size,
                                 engine::Vector2 anchor = {0.5f, 0.5f});
engine::ui::RectTransform& row(engine::Node& node, float top, float height, float width);

// ---- Widgets ------------------------------------------------------------------------------------

// A plain or rounded coloured panel.
engine::ui::Image& panel(engine::Node& node, engine::Color color, float radius = 0);
// A picture by resource path; null for an empty path or a missing file (logged by the library).
std::shared_ptr<const engine::Picture> loadPicture(engine::Node& node, std::string_view path);
// A picture kept in proportion that lets touches through; a missing file leaves it empty.
engine::ui::Image& picture(engine::Node& node, std::string_view path);
// A text that lets touches through.
engine::ui::Text& label(engine::Node& node, std::string_view text, float size, engine::Color color, bool bold = false,
                        engine::text::HorizontalAlign align = engine::text::HorizontalAlign::Left,
                        engine::text::VerticalAlign vertical = engine::text::VerticalAlign::Middle);
// A label centred both ways, as titles and button captions are.
engine::ui::Text& centredLabel(engine::Node& node, std::string_view text, float size, engine::Color color,
                               bool bold = false);
// A touch area (transparent unless `face` is given) with its icon centred on it.
engine::ui::Button& iconButton(engine::Node& node, std::string_view icon, float iconSize = theme::iconSize,
                               engine::Color face = theme::hex(0xFFFFFF, 0), float radius = 0);
// The text takes the interface text of `key` in the learner's language once the screen starts;
// the layout's text stays when the table lacks the key, so the label must come with its own (the
// Korean text): one without is a builder's mistake and throws std::logic_error.
void translate(engine::Node& node, engine::ui::Text& text, const char* key);

}  // namespace kit
