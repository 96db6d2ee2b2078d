/*
 * Implements the shared helpers that screen builders call to place nodes and put widgets on them.
 * The placing functions translate designer measurements, with y running down from the top, into
 * anchors, pivots and offsets, where y runs up. The widget functions add components to a node the
 * caller has made, and the larger ones are composed from the smaller: a caption button is a panel,
 * a button, a filling child and a centred label. Decorative parts such as labels and pictures have
 * raycasts turned off so that taps reach the button beneath them.
 */
#include "app/layouts/LayoutKit.h"

#include <stdexcept>
#include <string>

#include "app/state/UtilGUILang.h"
#include "engine/core/Node.h"
#include "engine/media/MediaLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"

namespace kit {

namespace ui = engine::ui;

engine::Node& box(engine::Node& parent, std::string name, engine::Rect rect) {
    engine::Node& node = ui::createUiNode(parent, std::move(name));
    auto& geometry = ui::RectTransform::required(node);
    geometry.setAnchors({0, 1}, {0, 1});
    geometry.setPivot({0, 1});
    // The sign flips because anchored positions grow upwards: a rect with y = 16 sits at -16 from
    // the parent's top.
    geometry.setAnchoredPosition({rect.x, -rect.y});
    geometry.setSizeDelta({rect.width, rect.height});
    return node;
}

engine::Node& fill(engine::Node& parent, std::string name) {
    engine::Node& node = ui::createUiNode(parent, std::move(name));
    ui::RectTransform::required(node).stretchToParent();
    return node;
}

ui::RectTransform& rectOf(engine::Node& node) {
    if (auto* rect = ui::RectTransform::of(node)) return *rect;
    return node.addComponent<ui::RectTransform>();
}

// Expects a node that already has a rectangle, as row does; the band helpers and inset go through
// rectOf and also accept a bare node.
ui::RectTransform& place(engine::Node& node, engine::Vector2 position, engine::Vector2 size, engine::Vector2 anchor) {
    auto& rect = ui::RectTransform::required(node);
    rect.setAnchors(anchor, anchor);
    rect.setPivot({0.5f, 0.5f});
    rect.setAnchoredPosition(position);
    rect.setSizeDelta(size);
    return rect;
}

ui::RectTransform& row(engine::Node& node, float top, float height, float width) {
    auto& rect = ui::RectTransform::required(node);
    rect.setAnchors({0.5f, 1}, {0.5f, 1});
    rect.setPivot({0.5f, 1});
    rect.setAnchoredPosition({0, -top});
    rect.setSizeDelta({width, height});
    return rect;
}

ui::RectTransform& topBand(engine::Node& node, float top, float height, float left, float right) {
    auto& rect = rectOf(node);
    rect.setAnchors({0, 1}, {1, 1});
    rect.setPivot({0.5f, 1});
    // The offsets are the lower left and upper right corners measured from the top anchors. With
    // top 100 and height 50 they lie at y = -150 and y = -100, so the band is 50 tall.
    rect.setOffsetMin({left, -top - height});
    rect.setOffsetMax({-right, -top});
    return rect;
}

ui::RectTransform& bottomBand(engine::Node& node, float bottom, float height, float left, float right) {
    auto& rect = rectOf(node);
    rect.setAnchors({0, 0}, {1, 0});
    rect.setPivot({0.5f, 0});
    // Measured from the bottom anchors, so y stays positive: bottom 20 and height 50 give corners
    // at 20 and 70.
    rect.setOffsetMin({left, bottom});
    rect.setOffsetMax({-right, bottom + height});
    return rect;
}

ui::RectTransform& inset(engine::Node& node, float margin) {
    auto& rect = rectOf(node);
    // The stretch comes first because the offsets below are relative to the anchors it sets. A
    // margin of 10 gives corners at (10, 10) and (-10, -10).
    rect.stretchToParent();
    rect.setOffsetMin({margin, margin});
    rect.setOffsetMax({-margin, -margin});
    return rect;
}

engine::Node& fillInset(engine::Node& parent, std::string name, float margin) {
    engine::Node& node = ui::createUiNode(parent, std::move(name));
    inset(node, margin);
    return node;
}

ui::Image& panel(engine::Node& node, engine::Color color, float radius) {
    auto& image = node.addComponent<ui::Image>();
    image.setColor(color);
    image.setCornerRadius(radius);
    return image;
}

std::shared_ptr<const engine::Picture> loadPicture(engine::Node& node, std::string_view path) {
    // An empty path means no picture is wanted, so the media library is not asked.
    if (path.empty()) return nullptr;
    return engine::MediaLibrary::of(node.engine()).loadPicture(path);
}

ui::Image& picture(engine::Node& node, std::string_view path) {
    auto& image = node.addComponent<ui::Image>();
    image.setPreserveAspect(true);
    image.setRaycastTarget(false);
    // With an empty path the image component is still added and returned, so the caller can set a
    // picture later.
    if (!path.empty()) image.setPicture(loadPicture(node, path));
    return image;
}

ui::Text& label(engine::Node& node, std::string_view text, float size, engine::Color color, bool bold,
                engine::text::HorizontalAlign align, engine::text::VerticalAlign vertical) {
    auto& widget = node.addComponent<ui::Text>();
    widget.setText(std::string(text));
    widget.setFontSize(size);
    widget.setBold(bold);
    widget.setColor(color);
    widget.setAlignment(align, vertical);
    widget.setRaycastTarget(false);
    return widget;
}

ui::Text& centredLabel(engine::Node& node, std::string_view text, float size, engine::Color color, bool bold) {
    return label(node, text, size, color, bold, engine::text::HorizontalAlign::Center,
                 engine::text::VerticalAlign::Middle);
}

ui::Button& iconButton(engine::Node& node, std::string_view icon, float iconSize, engine::Color face, float radius) {
    panel(node, face, radius);
    auto& button = node.addComponent<ui::Button>();
    engine::Node& glyph = ui::createUiNode(node, "Icon");
    place(glyph, {0, 0}, {iconSize, iconSize});
    // The picture ignores raycasts, so a tap on the icon lands on the button's own panel.
    picture(glyph, icon);
    return button;
}

ui::Button& faceButton(engine::Node& node, engine::Color color, float radius) {
    auto& face = panel(node, color, radius);
    auto& button = node.addComponent<ui::Button>();
    // Names the panel explicitly as the graphic to tint; the other button helpers here leave the
    // target unset.
    button.setTargetGraphic(&face);
    return button;
}

ui::Button& touchArea(engine::Node& node) {
    // The image has zero alpha and is there to give the button a surface that can be hit.
    node.addComponent<ui::Image>().setColor(theme::hex(0xFFFFFF, 0));
    return node.addComponent<ui::Button>();
}

CaptionButton captionButton(engine::Node& node, std::string_view text, const char* key, engine::Color face,
                            engine::Color ink, float radius, float size) {
    panel(node, face, radius);
    auto& button = node.addComponent<ui::Button>();
    engine::Node& caption = fill(node, "Text");
    auto& label = centredLabel(caption, text, size, ink, true);
    // A null key skips translation. With a key, the text must not be empty, or translate throws.
    if (key) translate(caption, label, key);
    return {button, label};
}

// Unlike captionButton, this passes the key on without a null check, so both a key and a caption
// text are required. The returned references point at the node and label created here and are
// valid only as long as those exist.
SettingsRow settingsRow(engine::Node& root, const char* name, float top, float height, float width, float controlsWidth,
                        const char* caption, const char* key) {
    engine::Node& node = ui::createUiNode(root, name);
    row(node, top, height, width);
    engine::Node& divider = ui::createUiNode(node, "Divider");
    auto& dividerRect = rectOf(divider);
    // Anchored to the top edge at full width, so the 2-unit line hangs from the top of the row.
    dividerRect.setAnchors({0, 1}, {1, 1});
    dividerRect.setPivot({0.5f, 1});
    dividerRect.setSizeDelta({0, 2});
    panel(divider, theme::line).setRaycastTarget(false);
    engine::Node& labelNode = ui::createUiNode(node, "Label");
    auto& labelRect = rectOf(labelNode);
    labelRect.stretchToParent();
    // Pulls in only the right edge: with controlsWidth 200 the caption ends 200 + spaceS before
    // the row does.
    labelRect.setOffsetMax({-controlsWidth - theme::spaceS, 0});
    auto& text = label(labelNode, caption, theme::fontBody, theme::ink);
    translate(labelNode, text, key);
    return {node, text};
}

// The check runs before the component is added, so a throw leaves no half-filled UtilGUILang on
// the node. The key must be a real string, since the error message is built from it.
void translate(engine::Node& node, ui::Text& text, const char* key) {
    // A gap in the table must not leave a blank where the learner expects words.
    if (text.text().empty())
        throw std::logic_error(std::string("the label of interface text \"") + key + "\" has no text of its own");
    auto& lang = node.addComponent<UtilGUILang>();
    lang.key = key;
    // The component is given a handle to the label it has to fill, as the text is a separate
    // argument from the node.
    lang.textComp = text.handle<ui::Text>();
}

}  // namespace kit
