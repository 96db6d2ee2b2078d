// The study screens' own builders on top of the layout kit (LayoutKit.h): interface-text labels,
// pill buttons, round icon buttons placed by rectangle, boxes anchored to the bottom of their
// parent, and the notice shown instead of a study screen whose chapter has no content yet.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/text/TextSettings.h"

namespace engine {
class Node;
}
namespace engine::ui {
class Button;
class Text;
class Toggle;
}  // namespace engine::ui

namespace studykit {

// A label whose text is the interface text `key` in the learner's language (`korean` until then).
engine::ui::Text& textKey(engine::Node& node, const char* key, std::string korean, float size, engine::Color color,
                          bool bold = false,
                          engine::text::HorizontalAlign align = engine::text::HorizontalAlign::Center);

enum class PillStyle { Filled, Outlined };
// A rounded button with an interface-text label in a child "Text".
engine::ui::Button& pillButton(engine::Node& parent, std::string name, engine::Rect rect, const char* key,
                               std::string korean, PillStyle style = PillStyle::Filled);
// A round kit icon button placed by its rectangle, its face the button's target graphic.
engine::ui::Button& roundButton(engine::Node& parent, std::string name, engine::Rect rect, const char* icon,
                                engine::Color face, float iconSize);

// The slow-listening switch: a round toggle captioned "0.75×", ringed in blue (its child
// "Checkmark") while on. `changed` gets the new state after a tap (not when a screen sets it).
engine::ui::Toggle& slowToggle(engine::Node& parent, std::string name, engine::Rect rect, engine::Color face,
                               std::function<void(bool)> changed);

// The translations switch of the word and dialogue screens: a round face with the translate icon
// on `icon`, ringed in soft blue (its child "Checkmark", the toggle's graphic) while translations
// show; with `captioned`, the word "번역" in the learner's language under the icon. It starts `on`;
// `changed` is called after a tap.
struct TranslationToggle {
    engine::ui::Toggle& toggle;
    engine::Node& mark;
};
TranslationToggle translationToggle(engine::Node& parent, engine::Rect rect, engine::Rect icon, bool captioned, bool on,
                                    std::function<void()> changed);

// The place of the `i`th (0..5) of a toolbar's six round buttons, `size` across, spread evenly
// between the screen's margins, `top` below the bar's top.
engine::Rect toolbarSlot(int i, float size, float top);

// A round button of a study screen's toolbar: a face of `face` with the icon centred on it (none:
// the button's own children show its state), calling `pressed` when tapped.
engine::ui::Button& toolButton(engine::Node& parent, std::string name, engine::Rect rect, const char* icon,
                               engine::Color face, std::function<void()> pressed);

// A child spanning the parent's width, `height` tall, standing on the parent's bottom edge
// (raised by `bottom`).
engine::Node& bottomBox(engine::Node& parent, std::string name, float height, float bottom = 0);
// A child spanning the parent's width below `top` down to the bottom edge less `bottom`.
engine::Node& bandBox(engine::Node& parent, std::string name, float top, float bottom);

// The header holder at the top of a screen ("Head").
engine::Node& headBox(engine::Node& canvas);

// A card that says the chapter's content is coming soon, with a button back to the study list.
// Named "ContentNotice"; hidden when `visible` is false.
engine::Node& contentNotice(engine::Node& canvas, bool visible);

}  // namespace studykit
