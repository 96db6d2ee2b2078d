/*
 * Turns canvas, picture and screen sizes into one scale factor and applies it to the background
 * node. The arithmetic stands apart from the node access, so it can be used with plain numbers.
 */
#include "app/study/SpriteScreenFit.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

SpriteScreenFit ComputeSpriteScreenFit(float canvasHeightUnits, engine::Vector2 spritePixels,
                                       engine::Vector2 screenPixels) {
    SpriteScreenFit fit;
    fit.canvasHeight = canvasHeightUnits / kCanvasUnitsPerWorldUnit;
    fit.srWidth = spritePixels.x / kCanvasUnitsPerWorldUnit;
    fit.srHeight = spritePixels.y / kCanvasUnitsPerWorldUnit;
    const float orthographicSize = fit.canvasHeight / 2;
    fit.worldScreenHeight = orthographicSize * 2;
    fit.worldScreenWidth = screenPixels.y > 0 ? fit.worldScreenHeight / screenPixels.y * screenPixels.x : 0;
    // A canvas of 1920 units, a 540 by 1200 picture and a 1080 by 1920 screen give heights 19.2
    // and 12, a view width of 10.8 and a picture width of 5.4, so the scale is 2. In the other
    // case both heights are the same value, so the ratio is 1.
    if (fit.canvasHeight > fit.srHeight)
        fit.scale = fit.srWidth > 0 ? fit.worldScreenWidth / fit.srWidth : 1;
    else
        fit.scale = fit.worldScreenHeight > 0 ? fit.canvasHeight / fit.worldScreenHeight : 1;
    return fit;
}

std::optional<SpriteScreenFit> ResizeSpriteToScreen(engine::Node* gameLayout, engine::Node* mainCanvas) {
    if (!gameLayout || !mainCanvas) return std::nullopt;
    auto* image = gameLayout->getComponent<engine::ui::Image>();
    auto* layoutRect = engine::ui::RectTransform::of(*gameLayout);
    auto* canvasRect = engine::ui::RectTransform::of(*mainCanvas);
    // Checked before anything is changed, so an empty result means the node's scale was left
    // alone.
    if (!image || !image->picture() || !layoutRect || !canvasRect) return std::nullopt;
    const engine::ScreenInfo screen = gameLayout->engine().backend().screen();
    SpriteScreenFit fit = ComputeSpriteScreenFit(canvasRect->rect().height, image->naturalSize(),
                                                 {static_cast<float>(screen.width), static_cast<float>(screen.height)});
    layoutRect->setLocalScale({fit.scale, fit.scale});
    return fit;
}
