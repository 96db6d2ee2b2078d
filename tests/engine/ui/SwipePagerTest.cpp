// The pager's mechanics: the axis lock at 20 units, the 0.3 threshold, drags beyond the first or
// last page, the vertical settle and the smooth-step glide.
#include <gtest/gtest.h>

#include "engine/ui/SwipePager.h"

namespace engine::ui {
namespace {

constexpr SwipePagerLayout kThreePages{1000, 3, 800, 600};  // content taller than the view

// A drag from the origin by (dx, dy), y up, with the strip where the last drag put it.
Vector2 dragBy(SwipePager& pager, Vector2 strip, float dx, float dy) {
    auto moved = pager.drag({0, 0}, {dx, dy}, strip);
    return moved ? *moved : strip;
}

TEST(SwipePager, TheFirstTwentyUnitsPickTheAxis) {
    struct Case {
        const char* what;
        SwipePagerLayout layout;
        float dx, dy;
        bool x, y;
        Vector2 strip;
    };
    const Case cases[] = {
        {"15 sideways, 25 down: vertical", kThreePages, 15, -25, false, true, {0, -25}},
        {"25 sideways, 25 down: horizontal first", kThreePages, -25, -25, true, false, {-25, 0}},
        {"10 and 10: not yet", kThreePages, 10, 10, false, false, {0, 0}},
        {"a page that fits: no vertical", {1000, 3, 400, 600}, 5, -60, false, false, {0, 0}},
    };
    for (const Case& c : cases) {
        SwipePager pager(c.layout);
        const Vector2 strip = dragBy(pager, {0, 0}, c.dx, c.dy);
        EXPECT_EQ(pager.lockedX(), c.x) << c.what;
        EXPECT_EQ(pager.lockedY(), c.y) << c.what;
        EXPECT_FLOAT_EQ(strip.x, c.strip.x) << c.what;
        EXPECT_FLOAT_EQ(strip.y, c.strip.y) << c.what;
    }
    // Once locked, the other axis no longer moves the strip.
    SwipePager pager(kThreePages);
    Vector2 strip = dragBy(pager, {0, 0}, -30, 0);
    strip = dragBy(pager, strip, -60, -200);
    EXPECT_FLOAT_EQ(strip.x, -60);
    EXPECT_FLOAT_EQ(strip.y, 0);
}

TEST(SwipePager, ASidewaysDragChangesThePageFromThirtyPercent) {
    struct Case {
        float dx;
        int page;
        float restX;
    };
    const Case cases[] = {{-290, 1, 0}, {-300, 2, -1000}, {-700, 2, -1000}, {290, 1, 0}};
    for (const Case& c : cases) {
        SwipePager pager(kThreePages);
        const Vector2 strip = dragBy(pager, {0, 0}, c.dx, 0);
        const SwipePager::Glide glide = pager.endDrag(strip);
        EXPECT_EQ(pager.currentPage(), c.page) << c.dx;
        EXPECT_FLOAT_EQ(glide.to.x, c.restX) << c.dx;
        EXPECT_FLOAT_EQ(pager.restPosition().x, c.restX) << c.dx;
        EXPECT_FALSE(pager.lockedX()) << "the locks go at the end";
    }
}

TEST(SwipePager, DragsBeyondTheFirstOrLastPageSettleBack) {
    SwipePager pager(kThreePages);
    // Right on the first page: the strip leaves the range and further moves are ignored.
    Vector2 strip = dragBy(pager, {0, 0}, 400, 0);
    EXPECT_FALSE(pager.drag({0, 0}, {500, 0}, strip).has_value());
    SwipePager::Glide glide = pager.endDrag(strip);
    EXPECT_EQ(glide.pageChange, 0);
    EXPECT_EQ(pager.currentPage(), 1);
    EXPECT_FLOAT_EQ(glide.to.x, 0);

    // Left on the last page.
    for (int i = 0; i < 2; ++i) pager.endDrag(dragBy(pager, pager.restPosition(), -600, 0));
    ASSERT_EQ(pager.currentPage(), 3);
    strip = dragBy(pager, pager.restPosition(), -600, 0);
    glide = pager.endDrag(strip);
    EXPECT_EQ(pager.currentPage(), 3);
    EXPECT_FLOAT_EQ(glide.to.x, -2000);
}

TEST(SwipePager, AVerticalScrollSettlesInsideThePage) {
    struct Case {
        float dy;  // y up: negative pulls the content down
        float settled;
    };
    // Room to scroll: 800 - 600 = 200.
    const Case cases[] = {{-150, 0}, {150, 150}, {350, 200}};
    for (const Case& c : cases) {
        SwipePager pager(kThreePages);
        const Vector2 strip = dragBy(pager, {0, 0}, 0, c.dy);
        const SwipePager::Glide glide = pager.endDrag(strip);
        EXPECT_FLOAT_EQ(glide.to.y, c.settled) << c.dy;
        EXPECT_FLOAT_EQ(pager.restPosition().y, c.settled) << c.dy;
    }
}

TEST(SwipePager, TheGlideEasesAndEndsExactlyOnItsTarget) {
    EXPECT_FLOAT_EQ(SwipePager::smoothStep(0), 0);
    EXPECT_FLOAT_EQ(SwipePager::smoothStep(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(SwipePager::smoothStep(0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(SwipePager::smoothStep(2), 1);
    const SwipePager::Glide glide{{-300, 0}, {-1000, 0}, 1};
    EXPECT_FLOAT_EQ(SwipePager::glideAt(glide, 1).x, -1000);
    EXPECT_FLOAT_EQ(SwipePager::glideAt(glide, 0.5f).x, -650);
}

}  // namespace
}  // namespace engine::ui
