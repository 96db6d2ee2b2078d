/*
 * Checks how a 1080 x 1920 canvas is fitted into a window of another shape, and the mappings built
 * on that viewport. Window points, drawable pixels and canvas units are three different scales,
 * and high-DPI windows have more pixels than points.
 */
#include "engine/backend/sdl/Letterbox.h"

#include <gtest/gtest.h>

namespace engine::sdl {
namespace {

TEST(Letterbox, ViewportIsTheLargestCentredPortraitCanvas) {
    struct Case {
        const char* name;
        int windowW, windowH, drawableW, drawableH;
        PixelRect viewport;
        float scale;
    } cases[] = {
        {"exact 9:16", 540, 960, 540, 960, {0, 0, 540, 960}, 0.5f},
        {"wider: bars left and right", 1000, 960, 1000, 960, {230, 0, 540, 960}, 0.5f},
        {"taller: bars above and below", 540, 1200, 540, 1200, {0, 120, 540, 960}, 0.5f},
        {"high-DPI: drawable pixels count", 540, 960, 1080, 1920, {0, 0, 1080, 1920}, 1.0f},
        {"landscape desktop", 1920, 1080, 1920, 1080, {656, 0, 608, 1080}, 608.0f / 1080.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // For the landscape row, 1080 * 9 / 16 = 607.5 is rounded to 608, and the bars take (1920
        // - 608) / 2 = 656 on each side. The scale is the rounded width over 1080.
        Letterbox box(c.windowW, c.windowH, c.drawableW, c.drawableH);
        EXPECT_EQ(box.viewport(), c.viewport);
        EXPECT_FLOAT_EQ(box.canvasScale(), c.scale);
    }
}

TEST(Letterbox, WindowPointsMapToScreenPixelsOfTheViewport) {
    struct Case {
        const char* name;
        Letterbox box;
        Vector2 window, screen;
    } cases[] = {
        {"top-left of an exact window", Letterbox(540, 960, 540, 960), {0, 0}, {0, 0}},
        {"bars on the left are subtracted", Letterbox(1000, 960, 1000, 960), {230, 10}, {0, 10}},
        {"over the left bar gives negative x", Letterbox(1000, 960, 1000, 960), {100, 10}, {-130, 10}},
        {"bars above are subtracted", Letterbox(540, 1200, 540, 1200), {270, 600}, {270, 480}},
        {"high-DPI doubles points to pixels", Letterbox(540, 960, 1080, 1920), {270, 480}, {540, 960}},
        {"high-DPI with bars", Letterbox(1000, 960, 2000, 1920), {500, 480}, {540, 960}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Points become pixels first, then the bar is taken off: with bars at high DPI, 500 * 2 -
        // 460 = 540. Points over a bar are not clamped.
        Vector2 got = c.box.windowToScreen(c.window);
        EXPECT_FLOAT_EQ(got.x, c.screen.x);
        EXPECT_FLOAT_EQ(got.y, c.screen.y);
    }
}

TEST(Letterbox, CanvasUnitsMapIntoTheViewport) {
    Letterbox box(1000, 960, 1000, 960);
    // The scale is 0.5 and the bar 230, so x = 540 * 0.5 + 230 = 500.
    Vector2 centre = box.canvasToDrawable({540, 960});
    EXPECT_FLOAT_EQ(centre.x, 500);
    EXPECT_FLOAT_EQ(centre.y, 480);
    Vector2 corner = box.canvasToDrawable({1080, 1920});
    EXPECT_FLOAT_EQ(corner.x, 770);
    EXPECT_FLOAT_EQ(corner.y, 960);
}

TEST(Letterbox, ZeroSizedWindowGivesAnEmptyViewport) {
    // A window without size must give an empty viewport, not a division by zero.
    Letterbox box(0, 0, 0, 0);
    EXPECT_EQ(box.viewport().width, 0);
    EXPECT_EQ(box.viewport().height, 0);
}

}  // namespace
}  // namespace engine::sdl
