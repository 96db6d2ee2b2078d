/*
 * Lays out a message and, hidden at first, a translation band along the bottom, and hands both
 * texts to the PlainModalController on the same root. Both texts start empty; this code sets only
 * their place and style, and the controller holds the handles through which they are filled.
 */
#include "app/layouts/PlainModalLayout.h"

#include "app/layouts/LayoutKit.h"
#include "app/layouts/Theme.h"
#include "app/navigation/PlainModalController.h"
#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"

namespace ui = engine::ui;

void buildPlainModal(engine::Node& root) {
    if (!ui::RectTransform::of(root)) root.addComponent<ui::RectTransform>();
    auto& rect = ui::RectTransform::required(root);
    rect.setAnchors({0, 1}, {1, 1});
    rect.setPivot({0.5f, 1});
    // The anchors span the parent's top edge, so a width of 0 here means the parent's full width;
    // only the height is fixed.
    rect.setSizeDelta({0, kPlainModalHeight});
    auto& controller = root.addComponent<PlainModalController>();

    engine::Node& message = kit::fill(root, "Message");
    auto& messageRect = ui::RectTransform::required(message);
    messageRect.setOffsetMin({theme::spaceL, theme::spaceL});
    messageRect.setOffsetMax({-theme::spaceL, -theme::spaceL});
    auto& text = kit::label(message, "", theme::fontBody, theme::ink, false, engine::text::HorizontalAlign::Center);
    text.setLineSpacing(theme::lineHeightFactor);
    text.setBestFit(true, 28, theme::fontBody);
    controller.Message = text.handle<ui::Text>();

    // Under a Korean message: the learner's own language, quieter.
    constexpr float translationHeight = 150;
    engine::Node& translation = ui::createUiNode(root, "Translation");
    auto& translationRect = ui::RectTransform::required(translation);
    translationRect.setAnchors({0, 0}, {1, 0});
    translationRect.setPivot({0.5f, 0});
    translationRect.setOffsetMin({theme::spaceL, theme::spaceL});
    // Both offsets are measured from the bottom edge, so the band ends 150 above it and the text
    // gets 150 less the lower margin.
    translationRect.setOffsetMax({-theme::spaceL, translationHeight});
    auto& translationText = kit::label(translation, "", theme::fontBody * 0.85f, theme::inkSecondary, false,
                                       engine::text::HorizontalAlign::Center, engine::text::VerticalAlign::Top);
    translationText.setLineSpacing(theme::lineHeightTight);
    translationText.setBestFit(true, 24, theme::fontBody * 0.85f);
    translation.setActive(false);
    controller.Translation = translationText.handle<ui::Text>();
    // The message box also covers this band and is not moved here, so the controller is told how
    // high the band is.
    controller.translationHeight = translationHeight;
}
