// The stand-in scene set: scene 0 "Start" with a canvas, a title and one button, enough to run
// the program and drive it. Weak, so that the screens' own registerScenes replaces it.
#include "app/main/SceneRegistration.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/SceneTree.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"

namespace {

engine::Node& placed(engine::Node& node, engine::Vector2 position, engine::Vector2 size) {
    auto* rect = engine::ui::RectTransform::of(node);
    rect->setAnchoredPosition(position);
    rect->setSizeDelta(size);
    return node;
}

engine::ui::Text& label(engine::Node& node, std::string text, float size) {
    auto& label = node.addComponent<engine::ui::Text>();
    label.setText(std::move(text));
    label.setFontSize(size);
    label.setAlignment(engine::text::HorizontalAlign::Center, engine::text::VerticalAlign::Middle);
    label.setColor(engine::Color::fromRgba8(0x22, 0x2b, 0x45));
    return label;
}

void buildStart(engine::Engine& engine) {
    engine::Node& canvas = engine::ui::createCanvas(engine, "Canvas");
    engine::Node& background = engine::ui::createUiNode(canvas, "Background");
    engine::ui::RectTransform::of(background)->stretchToParent();
    background.addComponent<engine::ui::Image>().setColor(engine::Color::fromRgba8(0xf4, 0xf6, 0xfb));

    label(placed(engine::ui::createUiNode(canvas, "Title"), {0, 400}, {900, 160}), "VK Business", 72);

    engine::Node& button = placed(engine::ui::createUiNode(canvas, "BtnStart"), {0, -300}, {600, 160});
    auto& face = button.addComponent<engine::ui::Image>();
    face.setColor(engine::Color::fromRgba8(0x3d, 0x6a, 0xe0));
    auto& click = button.addComponent<engine::ui::Button>();
    engine::Node& caption = engine::ui::createUiNode(button, "Text");
    engine::ui::RectTransform::of(caption)->stretchToParent();
    engine::ui::Text& text = label(caption, "Start", 56);
    text.setColor(engine::Color::fromRgba8(0xff, 0xff, 0xff));
    text.setRaycastTarget(false);
    // The stand-in has nowhere to go: the button only shows that it was pressed.
    engine::Handle<engine::ui::Text> shown = text.handle<engine::ui::Text>();
    click.onClick().addListener([shown] {
        if (shown) shown->setText("Started");
    });
}

} // namespace

[[gnu::weak]] void registerScenes(engine::Engine& engine) {
    engine.scenes().registerScene(0, "Start", buildStart);
}
