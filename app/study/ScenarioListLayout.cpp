/*
 * Stacks the chat bubbles in one pass over the children, then sizes the list itself from the sum.
 * Row heights come from each ScenarioItem, so SetChatItem must have measured a bubble before the
 * pass reaches it.
 */
#include "app/study/ScenarioListLayout.h"

#include <algorithm>

#include "app/study/ScenarioItem.h"
#include "engine/core/Log.h"
#include "engine/media/Picture.h"
#include "engine/ui/RectTransform.h"

namespace ui = engine::ui;

void ScenarioListLayout::calculateLayoutInputHorizontal() {
    // The toolkit has collected the children that take part before this pass.
    const auto& children = rectChildren();
    const ui::Padding& margin = padding();
    // Without a visible area the sizes of the previous pass stay in use, 0 at first.
    if (const auto* area = parentObject ? ui::RectTransform::of(*parentObject) : nullptr) {
        const engine::Vector2 size = area->size();
        parentWidth = size.x;
        parentHeight = size.y;
    }
    cellSize.x = parentWidth - margin.horizontal();
    const float e = children.empty() ? 0 : children.front()->size().y + spacing.y + margin.top;

    float s = 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
        ui::RectTransform& child = *children[i];
        setChildAlongAxis(child, 0, margin.left, cellSize.x);
        const auto* item = child.node().getComponent<ScenarioItem>();
        if (!item) engine::Log::error("ScenarioListLayout: " + child.node().path() + " carries no ScenarioItem");
        // A child without a ScenarioItem is reported but still gets a row of the smallest height.
        const float h = std::max(cellSize.y, item ? item->HeightChat : 0.0f);
        if (i > 0 && IsImageExist) {
            setChildAlongAxis(child, 1, s + margin.top + (e - h), h);
        } else if (i == 0 && imageFirst && IsNoImagePadding) {
            const ui::Sprite& sprite = imageFirst->sprite();
            const float w = !sprite                      ? child.size().x
                            : sprite.pixelRect.width > 0 ? sprite.pixelRect.width
                                                         : static_cast<float>(sprite.picture->width());
            firstImageHeight = w > 0 ? child.size().y * (parentWidth / w) : 0;
            setChildAlongAxis(child, 0, 0, parentWidth);
            setChildAlongAxis(child, 1, 0, firstImageHeight);
        } else {
            // With rows of 80 and 60 and a gap of 10, the second row starts at 90 plus the top
            // margin.
            setChildAlongAxis(child, 1, s + margin.top, h);
        }
        s += spacing.y + h;
    }

    ui::RectTransform& own = rectTransform();
    own.setOffsetMax({own.offsetMax().x, 0});
    // For a list stretched over the visible area, a negative lower offset extends it downwards:
    // 900 of content in an area of 600 gives -300.
    own.setOffsetMin({own.offsetMin().x, parentHeight - (firstImageHeight + s + margin.top + margin.bottom)});
}
