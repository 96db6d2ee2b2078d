// Fitting the background picture: a picture lower than the canvas is widened to the view, a
// taller one keeps its scale.
#include <gtest/gtest.h>

#include <vector>

#include "app/study/SpriteScreenFit.h"

namespace {

TEST(SpriteScreenFit, ScaleFollowsThePictureHeightAgainstTheCanvas) {
    struct Case {
        float canvasHeight;
        engine::Vector2 sprite, screen;
        float scale;
    };
    const std::vector<Case> cases{
        {1920, {540, 960}, {1080, 1920}, 2.0f},    // lower than the canvas: widened to the view's width
        {1920, {1080, 1920}, {1080, 1920}, 1.0f},  // exactly the canvas: C is not above its height
        {1920, {800, 2400}, {1080, 1920}, 1.0f},   // taller: the canvas-to-view ratio
        {2340, {1080, 1920}, {1080, 2340}, 1.0f},  // a longer phone: widened to 10.8 world units
    };
    for (const Case& c : cases) {
        const SpriteScreenFit fit = ComputeSpriteScreenFit(c.canvasHeight, c.sprite, c.screen);
        EXPECT_FLOAT_EQ(fit.scale, c.scale) << c.canvasHeight << " " << c.sprite.x << "x" << c.sprite.y;
        EXPECT_FLOAT_EQ(fit.canvasHeight, c.canvasHeight / 100);
        EXPECT_FLOAT_EQ(fit.worldScreenWidth, fit.worldScreenHeight / c.screen.y * c.screen.x);
    }
}

}  // namespace
