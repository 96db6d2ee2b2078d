// Rectangle geometry: anchors, pivot, size difference and anchored position resolved into canvas
// rectangles (top-left origin, y down) on the reference canvas and at other screen sizes.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

namespace engine::ui::test {
namespace {

using GeometryTest = UiFixture;

TEST_F(GeometryTest, CanvasCoversTheReferenceScreen) {
    // The fixture's screen has the reference size, so one canvas unit is one pixel in the tests
    // that leave the screen alone.
    expectRect(world(canvas()), {0, 0, 1080, 1920});
    EXPECT_FLOAT_EQ(canvas().getComponent<Canvas>()->scaleFactor(), 1.0f);
}

TEST_F(GeometryTest, AnchorsPivotAndPositionGiveTheWorldRect) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, sizeDelta, anchoredPosition, pivot;
        Rect expected;
    };
    // Anchors, pivot and position count y upwards, while the expected rectangles count it
    // downwards from the top. With position {10, 50} the centre goes to (550, 910), so the 200 x
    // 100 box starts at (450, 860). On a stretched axis the size is the anchor span plus the size
    // difference: 1080 - 40 = 1040, with the 40 split evenly by a centred pivot.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0}, {0.5f, 0.5f}, {440, 910, 200, 100}},
        {"positive y moves up", {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {10, 50}, {0.5f, 0.5f}, {450, 860, 200, 100}},
        {"top-left corner, pivot top-left", {0, 1}, {0, 1}, {300, 80}, {20, -30}, {0, 1}, {20, 30, 300, 80}},
        {"bottom-right, pivot bottom-right", {1, 0}, {1, 0}, {100, 100}, {-10, 10}, {1, 0}, {970, 1810, 100, 100}},
        {"stretched with zero offsets", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 0, 1080, 1920}},
        {"stretched with insets", {0, 0}, {1, 1}, {-40, -100}, {0, 0}, {0.5f, 0.5f}, {20, 50, 1040, 1820}},
        {"top strip of 150", {0, 1}, {1, 1}, {0, 150}, {0, 0}, {0.5f, 1}, {0, 0, 1080, 150}},
        {"lower half", {0, 0}, {1, 0.5f}, {0, 0}, {0, 0}, {0.5f, 0.5f}, {0, 960, 1080, 960}},
        {"horizontal stretch, pivot off-centre",
         {0.25f, 0.5f},
         {0.75f, 0.5f},
         {0, 60},
         {0, 0},
         {0, 0},
         {270, 900, 540, 60}},
    };
    for (const Case& c : cases) {
        Node& n = node(canvas(), c.what, c.anchorMin, c.anchorMax, c.sizeDelta, c.anchoredPosition, c.pivot);
        expectRect(world(n), c.expected, c.what);
    }
}

TEST_F(GeometryTest, NestedParentsAndScale) {
    Node& panel = node(canvas(), "Panel", {0, 1}, {0, 1}, {500, 400}, {100, -200}, {0, 1});
    expectRect(world(panel), {100, 200, 500, 400});
    Node& inner = node(panel, "Inner", {0, 0}, {1, 1}, {-20, -20});
    expectRect(world(inner), {110, 210, 480, 380});
    Node& corner = node(inner, "Corner", {1, 1}, {1, 1}, {50, 50}, {-25, -25});
    // The anchor is the inner box's top-right corner, (590, 210). The centre lies 25 left of it
    // and 25 down, at (565, 235), so the 50 x 50 box touches both edges.
    expectRect(world(corner), {540, 210, 50, 50});

    // Scaling the panel by 2 around its top-left pivot scales everything inside.
    rect(panel).setLocalScale({2, 2});
    expectRect(world(panel), {100, 200, 1000, 800});
    // The inner box's inset of 10 doubles along with its size, which moves it from (110, 210) to
    // (120, 220).
    expectRect(world(inner), {120, 220, 960, 760});
    // Still flush with the inner box's right edge: 120 + 960 - 100 = 980.
    expectRect(world(corner), {980, 220, 100, 100});
    EXPECT_FLOAT_EQ(rect(corner).rect().width, 50);  // local units do not scale
}

TEST_F(GeometryTest, OffsetsAndEdgeInsets) {
    Node& n = node(canvas(), "Box", {0, 0}, {1, 1}, {0, 0});
    rect(n).setOffsetMin({10, 20});
    rect(n).setOffsetMax({-30, -40});
    // The minimum offset moves the lower left corner and the maximum offset the upper right, both
    // with y up. So 20 is taken off the bottom and 40 off the top: y starts at 40 and the height
    // is 1920 - 60 = 1860.
    expectRect(world(n), {10, 40, 1040, 1860});
    EXPECT_EQ(rect(n).offsetMin(), (Vector2{10, 20}));
    EXPECT_EQ(rect(n).offsetMax(), (Vector2{-30, -40}));

    Node& m = node(canvas(), "Edge");
    // Each call settles one axis and leaves the other alone, so a vertical and a horizontal edge
    // together fix the whole rectangle.
    rect(m).setInsetAndSizeFromParentEdge(Edge::Top, 100, 50);
    rect(m).setInsetAndSizeFromParentEdge(Edge::Left, 30, 200);
    expectRect(world(m), {30, 100, 200, 50});
    rect(m).setInsetAndSizeFromParentEdge(Edge::Bottom, 10, 60);
    rect(m).setInsetAndSizeFromParentEdge(Edge::Right, 20, 100);
    // Insets from the far edges count back from the canvas size: 1080 - 20 - 100 = 960 and 1920 -
    // 10 - 60 = 1850. The earlier top and left settings are fully replaced.
    expectRect(world(m), {960, 1850, 100, 60});

    Node& s = node(canvas(), "Sized", {0, 0}, {1, 0.5f}, {0, 0});
    rect(s).setSizeWithCurrentAnchors(Axis::Vertical, 300);
    EXPECT_FLOAT_EQ(rect(s).rect().height, 300);
    // The anchors keep their span of half the canvas, 960, so the size difference makes up the
    // rest and turns negative: -660.
    EXPECT_FLOAT_EQ(rect(s).sizeDelta().y, 300 - 960);
}

TEST_F(GeometryTest, WorldRectFollowsChangesOfAncestors) {
    Node& panel = node(canvas(), "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 400});
    Node& child = node(panel, "Child", {0, 0}, {1, 1}, {0, 0});
    expectRect(world(child), {340, 760, 400, 400});
    rect(panel).setAnchoredPosition({100, 0});
    expectRect(world(child), {440, 760, 400, 400});
    rect(panel).setSizeDelta({200, 200});
    // The panel's centre stays at (640, 960) while its size halves, so the stretched child starts
    // at (540, 860).
    expectRect(world(child), {540, 860, 200, 200});
    // Moving the child under another parent is noticed without any call.
    Node& other = node(canvas(), "Other", {0, 1}, {0, 1}, {100, 100}, {0, 0}, {0, 1});
    child.setParent(&other);
    expectRect(world(child), {0, 0, 100, 100});
}

TEST_F(GeometryTest, CanvasScalesToOtherScreens) {
    struct Case {
        int width, height;
        float match;
        float factor;
        Vector2 canvasSize;
    };
    // The factor blends width / 1080 with height / 1920, and the canvas is the screen divided by
    // it. Matching the height of 2400 gives 1.25 and a canvas 1080 / 1.25 = 864 wide. In the last
    // case the ratios are 2 and 1, and a match of 0.5 gives their geometric mean, 1.414, not the
    // average 1.5.
    const Case cases[] = {
        {1080, 1920, 0, 1, {1080, 1920}},
        {540, 960, 0, 0.5f, {1080, 1920}},
        {1080, 2400, 0, 1, {1080, 2400}},     // taller phone, matching the width
        {1080, 2400, 1, 1.25f, {864, 1920}},  // matching the height instead
        {2160, 1920, 0.5f, 1.41421356f, {1527.35f, 1357.65f}},
    };
    for (const Case& c : cases) {
        backend().setScreenSize(c.width, c.height);
        canvas().getComponent<CanvasScaler>()->setMatchWidthOrHeight(c.match);
        // The new screen size and match are applied when a frame runs, so the factor is read after
        // it.
        engine().runFrame();
        Canvas& cv = *canvas().getComponent<Canvas>();
        EXPECT_NEAR(cv.scaleFactor(), c.factor, 1e-4f) << c.width << "x" << c.height;
        Vector2 size = rect(canvas()).size();
        EXPECT_NEAR(size.x, c.canvasSize.x, 0.05f) << c.width << "x" << c.height;
        EXPECT_NEAR(size.y, c.canvasSize.y, 0.05f) << c.width << "x" << c.height;
    }
    // A bottom bar stretched across stays at the bottom of a taller canvas.
    backend().setScreenSize(1080, 2400);
    canvas().getComponent<CanvasScaler>()->setMatchWidthOrHeight(0);
    engine().runFrame();
    Node& bar = node(canvas(), "Bar", {0, 0}, {1, 0}, {0, 200}, {0, 0}, {0.5f, 0});
    // Matching the width keeps the factor at 1, so the canvas is 2400 tall and the bar starts at
    // 2400 - 200.
    expectRect(world(bar), {0, 2200, 1080, 200});
}

}  // namespace
}  // namespace engine::ui::test
