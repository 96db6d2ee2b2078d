/*
 * Fills a one-message dialog content and resizes it so that an optional translation gets its own
 * strip under the message.
 */
#include "app/navigation/PlainModalController.h"

#include "engine/core/Node.h"
#include "engine/ui/RectTransform.h"

void PlainModalController::SetMessage(const std::string& message, const std::string& translation) {
    if (Message) Message->setText(message);
    const bool translated = !translation.empty() && Translation;
    if (Translation) {
        Translation->setText(translation);
        Translation->node().setActive(translated);
    }
    auto* rect = engine::ui::RectTransform::of(node());
    if (!rect) return;
    // Taken once, while still negative, so repeated calls add to the original height instead of
    // piling up.
    if (baseHeight_ < 0) baseHeight_ = rect->sizeDelta().y;
    rect->setSizeDelta({rect->sizeDelta().x, baseHeight_ + (translated ? translationHeight : 0.0f)});
    // The message keeps its own room above the translation.
    if (!Message) return;
    if (auto* messageRect = engine::ui::RectTransform::of(Message->node())) {
        // With a base height of 300 and translationHeight 100, the message starts at 100 / 400 =
        // 0.25.
        const float bottom = translated ? translationHeight / (baseHeight_ + translationHeight) : 0.0f;
        messageRect->setAnchors({messageRect->anchorMin().x, bottom}, messageRect->anchorMax());
    }
}
