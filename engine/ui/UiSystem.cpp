/*
 * Tracks the enabled canvases and derives the drawing order and the primary scale from them. Both
 * are worked out anew on each call, so there is no cached order to refresh. Adding or removing a
 * canvas bumps the change count, which makes the renderer build again.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/ui/Canvas.h"

namespace engine::ui {

void UiSystem::addCanvas(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
    noteVisibleChange();
}

void UiSystem::removeCanvas(Canvas& canvas) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), &canvas), canvases_.end());
    noteVisibleChange();
}

const std::vector<Canvas*>& UiSystem::drawOrder() {
    // The returned vector is refilled by each call, including the one inside primaryScaleFactor(),
    // so do not hold on to it across calls.
    order_.clear();
    for (Canvas* c : canvases_)
        if (c->isActiveAndEnabled() && c->drawsOnItsOwn()) order_.push_back(c);
    // Insertion sort: stable, in place, and the list is short.
    for (std::size_t i = 1; i < order_.size(); ++i) {
        Canvas* c = order_[i];
        std::size_t j = i;
        // Strictly greater keeps ties in place: sort orders 5, 0, 5 become 0, 5, 5 with the first
        // 5 still ahead.
        while (j > 0 && order_[j - 1]->effectiveSortOrder() > c->effectiveSortOrder()) {
            order_[j] = order_[j - 1];
            --j;
        }
        order_[j] = c;
    }
    return order_;
}

float UiSystem::primaryScaleFactor() {
    for (Canvas* c : drawOrder())
        if (c->isRootCanvas()) return c->scaleFactor();
    return 1;
}

void UiSystem::refreshCanvasSizes() {
    for (Canvas* c : canvases_)
        if (c->isActiveAndEnabled() && c->isRootCanvas()) c->refreshSize();
}

}  // namespace engine::ui
