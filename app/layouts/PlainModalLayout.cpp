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
    rect.setSizeDelta({0, kPlainModalHeight});
    auto& controller = root.addComponent<PlainModalController>();

    engine::Node& message = kit::fill(root, "Message");
    auto& messageRect = ui::RectTransform::required(message);
    messageRect.setOffsetMin({theme::spaceL, theme::spaceL});
    messageRect.setOffsetMax({-theme::spaceL, -theme::spaceL});
    auto& text = kit::label(message, "", theme::fontBody, theme::ink, false,
                                    engine::text::HorizontalAlign::Center);
    text.setLineSpacing(theme::lineHeightFactor);
    controller.Message = text.handle<ui::Text>();
}
