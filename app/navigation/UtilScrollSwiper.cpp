/*
 * Lays a node's active children side by side as pages, with a dot for each, and moves the strip
 * under the pointer. Setup() measures and places the pages and hands the sizes to pager_, which
 * works out drags and page changes. OnDrag() and OnEndDrag() feed pager_, place the strip where it
 * says and copy its state to the fields through syncState(). SmoothMove() then glides the strip to
 * its resting place over several frames.
 */
#include "app/navigation/UtilScrollSwiper.h"

#include <cmath>

#include "app/navigation/NodeNames.h"
#include "engine/core/Engine.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"

namespace {

engine::ui::RectTransform* rectOf(const engine::Handle<engine::Node>& node) {
    return node ? engine::ui::RectTransform::of(*node) : nullptr;
}

engine::ui::GridLayoutGroup* firstGrid(engine::Node& root) {
    engine::ui::GridLayoutGroup* found = nullptr;
    root.walk([&](engine::Node& node) {
        if (auto* grid = node.getComponent<engine::ui::GridLayoutGroup>()) {
            found = grid;
            return engine::WalkResult::Stop;
        }
        return engine::WalkResult::Continue;
    });
    return found;
}

}  // namespace

void UtilScrollSwiper::onEnable() {
    if (auto* parent = rectOf(ParentRT)) {
        parentWidth = static_cast<int>(parent->size().x);
        parentHeight = static_cast<int>(parent->size().y);
    }
    // Shown again (a dialog over it closed): back on the first page, and its dot with it.
    if (setUp_) SetInitPosition();
}

void UtilScrollSwiper::start() { Setup(); }

void UtilScrollSwiper::Setup() {
    setUp_ = true;
    auto* strip = engine::ui::RectTransform::of(node());
    if (auto* parent = rectOf(ParentRT)) {
        parentWidth = static_cast<int>(parent->size().x);
        parentHeight = static_cast<int>(parent->size().y);
    }
    if (strip) {
        swiperWidth = static_cast<int>(strip->size().x);
        swiperHeight = static_cast<int>(strip->size().y);
    }
    // Dots of an earlier set-up go: one per page laid out now.
    if (PaginationPanel)
        for (const auto& dot : PaginationPanel->children()) dot->destroy();
    // Doubles as the index of the page being placed, so skipped children leave no gap in the row
    // and get no dot.
    pageCount = 0;
    for (const auto& child : node().children()) {
        if (!child->activeSelf() || child->destroyPending()) continue;
        if (auto* page = engine::ui::RectTransform::of(*child)) {
            page->setAnchors({0, 0}, {0, 1});
            page->setPivot({0, 0.5f});
            page->setSizeDelta({static_cast<float>(swiperWidth), 0});
            // Pages are spaced by the parent's width but are as wide as the strip. With both at
            // 400, the page with index 2 runs from 800 to 1200.
            page->setOffsetMin({static_cast<float>(parentWidth * pageCount), 0});
            page->setOffsetMax({static_cast<float>(parentWidth * pageCount + swiperWidth), 0});
        }
        if (PaginationPanel && PaginationNodeItem) engine().instantiate(*PaginationNodeItem, PaginationPanel.get());
        ++pageCount;
    }
    SetInitPosition();

    pageHeight = 0;
    if (ChildContentT) {
        // The count is the divisor for the rows below, so a grid without a fixed count adds no
        // height.
        if (auto* grid = firstGrid(*ChildContentT); grid && grid->constraintCount() > 0) {
            int items = 0;
            for (const auto& child : grid->node().children())
                if (!child->destroyPending()) ++items;
            const int columns = grid->constraintCount();
            // Rounds up for a last row that is partly filled: 7 items in 3 columns give 2 + 1 = 3
            // rows, and with cells 100 high a height of 300.
            const int rows = items / columns + (items % columns ? 1 : 0);
            pageHeight = rows * static_cast<int>(grid->cellSize().y);
        }
        int title = 0;
        if (engine::Node* titleNode = ChildContentT->find(nodes::Title))
            if (auto* rect = engine::ui::RectTransform::of(*titleNode)) title = static_cast<int>(rect->size().y);
        // A missing title and one of height 0 are treated alike: both use ManualPageTitleHeight.
        pageHeight += title == 0 ? ManualPageTitleHeight : title;
    }
    pager_.setLayout(
        {static_cast<float>(parentWidth), pageCount, static_cast<float>(pageHeight), static_cast<float>(swiperHeight)});
    colourDot(1, kCurrentDot);
}

engine::Vector2 UtilScrollSwiper::stripPosition() const {
    if (const auto* strip = engine::ui::RectTransform::of(node())) return strip->anchoredPosition();
    return {};
}

void UtilScrollSwiper::place(engine::Vector2 position) {
    if (auto* strip = engine::ui::RectTransform::of(node())) strip->setAnchoredPosition(position);
}

void UtilScrollSwiper::SetInitPosition() {
    place({0, 0});
    initPanelLocation = {};
    dynamicPanelLocation = {};
    pager_.reset();
    // The first page's position is the first page: page number and dots follow the strip.
    if (currentPage != 1) colourDot(currentPage, kOtherDot);
    // Overwritten only after the old page's dot has been recoloured, as that step needs the old
    // number.
    currentPage = 1;
    pager_.setCurrentPage(1);
    colourDot(1, kCurrentDot);
}

void UtilScrollSwiper::ChangePosition(Vector3 changedPosition) {
    // Measured from the last resting position, not from where the strip is now, so repeated calls
    // during one movement do not add up.
    place({dynamicPanelLocation.x + changedPosition.x, dynamicPanelLocation.y + changedPosition.y});
}

// Copies one way, from pager_ to the fields. It must follow each pager step, or the fields would
// show an older page and position.
void UtilScrollSwiper::syncState() {
    const engine::Vector2 rest = pager_.restPosition();
    dynamicPanelLocation = {rest.x, rest.y, 0};
    isDirectionX = pager_.lockedX();
    isDirectionY = pager_.lockedY();
    differenceX = pager_.differenceX();
    differenceY = pager_.differenceY();
    currentPage = pager_.currentPage();
}

void UtilScrollSwiper::OnDrag(engine::Vector2 press, engine::Vector2 current) {
    // Handed over again at each drag and at its end, so a change to the field takes effect without
    // a new Setup().
    pager_.percentThreshold = percentThreshold;
    // The pager works y up, as the strip's anchored position does; the canvas is y down.
    const engine::Vector2 pressUp{press.x, -press.y};
    const engine::Vector2 currentUp{current.x, -current.y};
    const auto moved = pager_.drag(pressUp, currentUp, stripPosition());
    // Without a movement from the pager, the strip and the recorded pointer positions stay as they
    // were.
    if (!moved) return;
    downPointerPositionX = pressUp.x;
    downPointerPositionY = pressUp.y;
    activePointerPositionX = currentUp.x;
    activePointerPositionY = currentUp.y;
    place(*moved);
    syncState();
}

void UtilScrollSwiper::TurnPage(int step) {
    if (step == 0 || parentWidth <= 0) return;
    // A swipe across the whole view: past any threshold, and the axis is plainly sideways.
    const engine::Vector2 press{static_cast<float>(parentWidth), 0};
    // With a view 400 wide, step 1 drags from 400 to 0, which pulls the next page in from the
    // right; step -1 drags from 400 to 800.
    OnDrag(press, {press.x - static_cast<float>(step * parentWidth), 0});
    OnEndDrag();
}

void UtilScrollSwiper::OnEndDrag() {
    pager_.percentThreshold = percentThreshold;
    // Read before endDrag(), which may change the page; the old number is needed to reset its dot.
    const int previous = pager_.currentPage();
    const engine::ui::SwipePager::Glide glide = pager_.endDrag(stripPosition());
    if (glide.pageChange != 0) {
        colourDot(previous, kOtherDot);
        colourDot(pager_.currentPage(), kCurrentDot);
    }
    syncState();
    // Runs even when the page did not change, to bring a strip that was dragged a little back to
    // rest.
    startRoutine(SmoothMove(glide.from, glide.to, easing));
}

engine::Routine UtilScrollSwiper::SmoothMove(engine::Vector2 startPos, engine::Vector2 endPos, float seconds) {
    ++glides_;
    const engine::ui::SwipePager::Glide glide{startPos, endPos, 0};
    float t = 0;
    while (t <= 1) {
        // A duration of 0 or less makes t jump to 2, which places the strip at its end in the
        // first pass.
        t += seconds > 0 ? static_cast<float>(engine().time().deltaTime()) / seconds : 2.0f;
        // Past 1 the exact end is used, so an uneven last frame cannot leave the strip beyond or
        // short of it.
        place(t > 1 ? endPos : engine::ui::SwipePager::glideAt(glide, t));
        co_await engine::NextFrame{};
    }
    --glides_;
}

// Pages count from 1; a number below 1 or past the last dot changes nothing. Dots awaiting
// destruction are skipped because Setup() adds new ones while the old may still be listed: after
// three old dots, page 1 is the fourth child.
void UtilScrollSwiper::colourDot(int page, engine::Color color) {
    if (!PaginationPanel || page < 1) return;
    int index = 0;
    for (const auto& dot : PaginationPanel->children()) {
        if (dot->destroyPending()) continue;
        if (++index == page) {
            if (auto* image = dot->getComponent<engine::ui::Image>()) image->setColor(color);
            return;
        }
    }
}
