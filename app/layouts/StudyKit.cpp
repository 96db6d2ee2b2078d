#include "app/layouts/StudyKit.h"

#include "app/layouts/LayoutKit.h"
#include "app/layouts/Theme.h"
#include "app/navigation/NodeNames.h"
#include "app/navigation/SceneController.h"
#include "app/state/GlobalState.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiNode.h"

namespace ui = engine::ui;
using namespace kit;

namespace studykit {

ui::Text& textKey(engine::Node& node, const char* key, std::string korean, float size, engine::Color color, bool bold,
                  engine::text::HorizontalAlign align) {
    // The Korean goes into the label first, so there is text to show before the key is tied to
    // this node and text.
    auto& text = label(node, korean, size, color, bold, align);
    translate(node, text, key);
    return text;
}

ui::Button& pillButton(engine::Node& parent, std::string name, engine::Rect rect, const char* key, std::string korean,
                       PillStyle style) {
    engine::Node& node = box(parent, std::move(name), rect);
    const bool filled = style == PillStyle::Filled;
    auto& face = panel(node, filled ? theme::primaryStrong : theme::surface, theme::radiusPill);
    if (!filled) {
        // The outline: a slightly larger blue pill behind a white one.
        face.setColor(theme::primaryStrong);
        engine::Node& inner = fillInset(node, "Face", 4);
        panel(inner, theme::surface, theme::radiusPill).setRaycastTarget(false);
    }
    auto& button = node.addComponent<ui::Button>();
    button.setTargetGraphic(&face);
    engine::Node& text = fill(node, "Text");
    textKey(text, key, std::move(korean), theme::fontButton, filled ? theme::onPrimary : theme::primaryStrong, true)
        .setBestFit(true, 28, theme::fontButton);
    return button;
}

ui::Button& roundButton(engine::Node& parent, std::string name, engine::Rect rect, const char* icon, engine::Color face,
                        float iconSize) {
    engine::Node& node = box(parent, std::move(name), rect);
    auto& button = kit::iconButton(node, icon, iconSize, face, theme::radiusPill);
    button.setTargetGraphic(node.getComponent<ui::Image>());
    return button;
}

ui::Toggle& slowToggle(engine::Node& parent, std::string name, engine::Rect rect, engine::Color face,
                       std::function<void(bool)> changed) {
    engine::Node& node = box(parent, std::move(name), rect);
    auto& background = panel(node, face, theme::radiusPill);
    auto& toggle = node.addComponent<ui::Toggle>();
    toggle.setTargetGraphic(&background);
    // On: a blue ring round the face (the ring's inside is the face again, and stays, unseen,
    // when the ring is off).
    engine::Node& mark = fill(node, "Checkmark");
    auto& ring = panel(mark, theme::primaryStrong, theme::radiusPill);
    ring.setRaycastTarget(false);
    toggle.setGraphic(&ring);
    engine::Node& inside = fillInset(mark, "Inside", 6);
    panel(inside, face, theme::radiusPill).setRaycastTarget(false);
    engine::Node& caption = fill(node, "Label");
    // The speed is written the same in every language.
    centredLabel(caption, "0.75×", theme::fontBody * 0.8f, theme::primaryStrong, true)
        .setBestFit(true, 18, theme::fontBody * 0.8f);
    toggle.setIsOnWithoutNotify(false);
    toggle.onValueChanged().addListener([changed = std::move(changed)](bool on) {
        if (changed) changed(on);
    });
    return toggle;
}

TranslationToggle translationToggle(engine::Node& parent, engine::Rect rect, engine::Rect icon, bool captioned, bool on,
                                    std::function<void()> changed) {
    engine::Node& node = box(parent, "TogglePeep", rect);
    auto& face = panel(node, theme::background, theme::radiusPill);
    auto& toggle = node.addComponent<ui::Toggle>();
    toggle.setTargetGraphic(&face);
    engine::Node& mark = fill(node, "Checkmark");
    auto& ring = panel(mark, theme::primarySoft, theme::radiusPill);
    ring.setRaycastTarget(false);
    toggle.setGraphic(&ring);
    picture(box(node, nodes::Icon, icon), "Images/Icons/translate");
    if (captioned) {
        engine::Node& caption = box(node, "Label", {0, rect.height - 44, rect.width, 36});
        textKey(caption, "n_translation", "번역", 24, theme::inkSecondary, true).setBestFit(true, 16, 24);
    }
    toggle.setIsOnWithoutNotify(on);
    toggle.onValueChanged().addListener([changed = std::move(changed)](bool) {
        if (changed) changed();
    });
    return {toggle, mark};
}

engine::Rect toolbarSlot(int i, float size, float top) {
    const float step = (theme::canvasWidth - 2 * theme::screenMargin - size) / 5;
    return {theme::screenMargin + step * static_cast<float>(i), top, size, size};
}

ui::Button& toolButton(engine::Node& parent, std::string name, engine::Rect rect, const char* icon, engine::Color face,
                       std::function<void()> pressed) {
    engine::Node& node = box(parent, std::move(name), rect);
    auto& press = iconButton(node, icon ? icon : "", theme::iconSize, face, theme::radiusPill);
    press.setTargetGraphic(node.getComponent<ui::Image>());
    press.onClick().addListener([pressed = std::move(pressed)] {
        if (pressed) pressed();
    });
    return press;
}

engine::Node& bottomBox(engine::Node& parent, std::string name, float height, float bottom) {
    engine::Node& node = ui::createUiNode(parent, std::move(name));
    auto& rect = ui::RectTransform::required(node);
    // Both anchors lie on the bottom edge, so a size delta of 0 in x means the parent's full
    // width. With height 200 and bottom 48 the child covers 48 to 248 above that edge.
    rect.setAnchors({0, 0}, {1, 0});
    rect.setPivot({0.5f, 0});
    rect.setAnchoredPosition({0, bottom});
    rect.setSizeDelta({0, height});
    return node;
}

engine::Node& bandBox(engine::Node& parent, std::string name, float top, float bottom) {
    engine::Node& node = fill(parent, std::move(name));
    // Relies on fill stretching the node over its parent. Offsets grow upwards, hence the negated
    // top: top 228 and bottom 200 in a parent 1920 tall leave a band of 1492.
    auto& rect = ui::RectTransform::required(node);
    rect.setOffsetMin({0, bottom});
    rect.setOffsetMax({0, -top});
    return node;
}

engine::Node& headBox(engine::Node& canvas) {
    engine::Node& header = box(canvas, nodes::Head, {0, 0, 1080, theme::headerHeight});
    ui::RectTransform::required(header).setAnchors({0, 1}, {1, 1});
    ui::RectTransform::required(header).setSizeDelta({0, theme::headerHeight});
    return header;
}

engine::Node& contentNotice(engine::Node& canvas, bool visible) {
    constexpr float width = 1080 - 2 * theme::screenMargin, inner = width - 2 * theme::spaceL;
    engine::Node& card = box(canvas, "ContentNotice", {theme::screenMargin, theme::headerHeight + 240, width, 620});
    panel(card, theme::surface, theme::radiusL);
    engine::Node& symbol = box(card, "Symbol", {theme::spaceL + (inner - 144) / 2, theme::spaceL, 144, 144});
    picture(symbol, "Images/Icons/tutorial");
    engine::Node& note = box(card, "Text", {theme::spaceL, theme::spaceL + 170, inner, 200});
    auto& text = textKey(note, "n_content_soon", "이 챕터의 내용은 곧 준비돼요.", theme::fontBody, theme::ink, true);
    text.setBestFit(true, 30, theme::fontBody);
    text.setLineSpacing(theme::lineHeightTight);
    auto& back = pillButton(card, "BtnStudyList", {(width - 560) / 2, 430, 560, theme::buttonHeight}, "n_studylist",
                            "학습 목록");
    auto& changer = back.node().addComponent<SceneController>();
    engine::Handle<SceneController> target = changer.handle<SceneController>();
    back.onClick().addListener([target] {
        if (!target) return;
        // The row is looked up at the tap, not while building. A missing or null row leaves the
        // tap without effect, and the metadata must be set before the scene call that follows it.
        const auto row = GlobalState::gLocationDictionary.find(LOCATION::StudyList);
        if (row == GlobalState::gLocationDictionary.end() || !row->second) return;
        target->metadata = SceneController::Metadata(row->second->sceneid, 0, 0, static_cast<int>(LOCATION::StudyList));
        target->CallSceneWithoutEffect();
    });
    card.setActive(visible);
    return card;
}

}  // namespace studykit
