/*
 * Runs slides and shakes of a rectangle's anchored position through a stepped engine and checks
 * the positions they leave behind. The fixture gives each test its own engine, node and rectangle;
 * the test sets a start, starts a tween, runs some simulated time and reads the position back.
 * Expected values in mid-flight come from the eased share of elapsed time over duration.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Node.h"
#include "engine/tween/RectTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/support/StepBackend.h"

using namespace engine;
using namespace engine_test;

namespace {

class RectTweensTest : public ::testing::Test {
protected:
    // Must stay the first member: the node and the rectangle below are made from it, and members
    // initialise in this order.
    std::unique_ptr<Engine> engine = makeEngine();
    Node& node = engine->createNode("Knob");
    ui::RectTransform& rect = node.addComponent<ui::RectTransform>();
};

}  // namespace

TEST_F(RectTweensTest, SlideMovesTheAnchoredPositionToItsEnd) {
    rect.setAnchoredPosition({0, 300});
    slideAnchoredPosition(rect, {-1080, 0}, 0.5, Ease::OutExpo);
    engine->runFor(0.25);
    const float expected = evaluate(Ease::OutExpo, 0.5f);
    EXPECT_NEAR(rect.anchoredPosition().x, -1080 * expected, 1e-2f);
    EXPECT_NEAR(rect.anchoredPosition().y, 300 * (1 - expected), 1e-2f);
    engine->runFor(0.25);
    EXPECT_EQ(rect.anchoredPosition(), (Vector2{-1080, 0}));
}

TEST_F(RectTweensTest, SlideXLeavesYToWhoeverOwnsIt) {
    rect.setAnchoredPosition({-40, 7});
    slideAnchoredPositionX(rect, 40, 0.25);  // the toggle knob: default ease
    engine->runFor(0.125);
    EXPECT_NEAR(rect.anchoredPosition().x, -40 + 80 * evaluate(Ease::Default, 0.5f), 1e-3f);
    // A tween that wrote back a whole vector remembered from its start would put y back to 7 here.
    rect.setAnchoredPosition({rect.anchoredPosition().x, 99});  // someone else moves y
    engine->runFor(0.125);
    EXPECT_EQ(rect.anchoredPosition(), (Vector2{40, 99}));
}

TEST_F(RectTweensTest, ShakeEndsWhereItStarted) {
    rect.setAnchoredPosition({10, 20});
    float furthest = 0;
    Handle<Tween> shake = shakeAnchoredPosition(rect, 0.2, 5, 4, 0, true, true, Ease::OutExpo);
    while (shake) {
        engine->runFrame();
        const Vector2 d = rect.anchoredPosition() - Vector2{10, 20};
        furthest = std::max(furthest, std::hypot(d.x, d.y));
    }
    EXPECT_GT(furthest, 0);
    // Strength 5 plus the diagonal of half a unit of snapping on each axis, hypot(0.5, 0.5), about
    // 0.71.
    EXPECT_LE(furthest, 5.71f);
    EXPECT_EQ(rect.anchoredPosition(), (Vector2{10, 20}));
}

TEST_F(RectTweensTest, DestroyingTheRectangleEndsItsTweens) {
    slideAnchoredPosition(rect, {500, 500}, 1.0);
    shakeAnchoredPosition(rect, 1.0, 10);
    engine->runFrames(3);
    node.destroy();
    engine->runFor(2.0);  // would crash or write into freed memory if the tweens went on
    EXPECT_EQ(TweenManager::of(*engine).activeCount(), 0u);
}
