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
//   topBand / bottomBand / inset      a child's rectangle tied to an edge or inside its parent
//   panel / picture / label / iconButton / translate: the widgets on a node
//   faceButton / touchArea / captionButton: the buttons built from them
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
// A band across the parent, `top` below its top and `height` tall, `left` and `right` in from
// its sides.
engine::ui::RectTransform& topBand(engine::Node& node, float top, float height, float left = 0, float right = 0);
// A band across the parent standing `bottom` above its bottom edge, `height` tall, `left` and
// `right` in from its sides.
engine::ui::RectTransform& bottomBand(engine::Node& node, float bottom, float height, float left = 0, float right = 0);
// The node covering its parent less `margin` on every side (negative: reaching out beyond it).
engine::ui::RectTransform& inset(engine::Node& node, float margin);
// A child covering its parent less `margin` on every side.
engine::Node& fillInset(engine::Node& parent, std::string name, float margin);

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
// A button whose coloured face (`color`, rounded by `radius`) is the graphic it tints when
// pressed; its icon or caption are its children.
engine::ui::Button& faceButton(engine::Node& node, engine::Color color, float radius = 0);
// A transparent area that takes the taps on a node drawn by its children (a whole row of a list).
engine::ui::Button& touchArea(engine::Node& node);
// A button with a face colour and a centred bold caption in a child "Text", translated by `key`
// when one is given (symbols such as "+" have none).
struct CaptionButton {
    engine::ui::Button& button;
    engine::ui::Text& caption;
};
// A row of the settings dialog: its caption at the left, stopping `controlsWidth` short of the
// right edge where the row's controls go, over a divider line.
struct SettingsRow {
    engine::Node& node;
    engine::ui::Text& caption;
};
SettingsRow settingsRow(engine::Node& root, const char* name, float top, float height, float width, float controlsWidth,
                        const char* caption, const char* key);
CaptionButton captionButton(engine::Node& node, std::string_view text, const char* key, engine::Color face,
                            engine::Color ink, float radius = theme::radiusM, float size = theme::fontButton);
// The text takes the interface text of `key` in the learner's language once the screen starts;
// the layout's text stays when the table lacks the key, so the label must come with its own (the
// Korean text): one without is a builder's mistake and throws std::logic_error.
void translate(engine::Node& node, engine::ui::Text& text, const char* key);

}  // namespace kit
