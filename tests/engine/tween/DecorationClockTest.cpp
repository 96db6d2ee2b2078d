#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Node.h"
#include "engine/tween/Animator.h"
#include "engine/tween/DecorationClock.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/support/StepBackend.h"

using namespace engine;
using namespace engine_test;

namespace {

class DecorationClockTest : public ::testing::Test {
protected:
    // Runs frames until `seconds` of frame time have passed, reading the clock in each frame as a
    // decoration does.
    void runReading(double seconds) {
        const int frames = int(std::lround(seconds / kStep));
        for (int i = 0; i < frames; ++i) {
            engine->runFrame();
            clock.time();
        }
    }
    void tap() { engine->input().injectPointerEvent({PointerAction::Down, 0, 5, 5}); }

    std::unique_ptr<Engine> engine = makeEngine();
    DecorationClock& clock = DecorationClock::of(*engine);
};

TEST_F(DecorationClockTest, RunsWithFrameTimeUntilItRestsAndKeepsFramesComingMeanwhile) {
    runReading(2);
    EXPECT_FALSE(clock.resting());
    EXPECT_DOUBLE_EQ(clock.time(), engine->time().time());
    EXPECT_DOUBLE_EQ(clock.deltaTime(), kStep);
    // A decoration that moves less than a pixel in a frame still gets its next frame.
    EXPECT_LE(engine->secondsUntilNextWork(), 1.0 / 60 + 1e-9);

    runReading(DecorationClock::kRestAfterSeconds);
    EXPECT_TRUE(clock.resting());
    const double heldAt = clock.time();
    EXPECT_DOUBLE_EQ(clock.deltaTime(), 0);
    runReading(5);
    EXPECT_DOUBLE_EQ(clock.time(), heldAt);
    // At rest it asks for nothing: the window sleeps.
    EXPECT_EQ(engine->secondsUntilNextWork(), std::numeric_limits<double>::infinity());
}

TEST_F(DecorationClockTest, InputWakesItWhereItStoppedAndEachWakeGivesItsFewSecondsAgain) {
    runReading(DecorationClock::kRestAfterSeconds + 1);
    ASSERT_TRUE(clock.resting());
    const double heldAt = clock.time();
    tap();
    engine->runFrame();
    EXPECT_FALSE(clock.resting());
    // No leap over the rest: the wake frame's time went by at rest too.
    EXPECT_DOUBLE_EQ(clock.time(), heldAt);
    runReading(1);
    EXPECT_NEAR(clock.time(), heldAt + 1, 1e-9);
    // Input within the span keeps it awake past the first wake's end.
    runReading(DecorationClock::kRestAfterSeconds - 2);
    tap();
    runReading(DecorationClock::kRestAfterSeconds - 1);
    EXPECT_FALSE(clock.resting());
    runReading(1.5);
    EXPECT_TRUE(clock.resting());
}

TEST_F(DecorationClockTest, ANewScreenWakesIt) {
    runReading(DecorationClock::kRestAfterSeconds + 1);
    ASSERT_TRUE(clock.resting());
    engine->scenes().registerScene(7, "Seventh", [](Engine&) {});
    engine->scenes().loadScene(7);
    runReading(0.5);
    EXPECT_FALSE(clock.resting());
}

TEST_F(DecorationClockTest, ADecorativeAnimatorRestsWithItAndAPlainOneGoesOn) {
    Node& node = engine->createNode("Character");
    node.addComponent<ui::RectTransform>();
    auto& breath = node.addComponent<Animator>();
    breath.addState({"Idle", {{0, nullptr, {0, 0}, {1, 1}}, {100, nullptr, {0, 100}, {1, 1}}}, true, {}});
    breath.setDecorative(true);
    Node& other = engine->createNode("Plain");
    other.addComponent<ui::RectTransform>();
    auto& plain = other.addComponent<Animator>();
    plain.addState({"Idle", {{0, nullptr, {0, 0}, {1, 1}}, {100, nullptr, {0, 100}, {1, 1}}}, true, {}});
    runReading(DecorationClock::kRestAfterSeconds + 4);
    EXPECT_NEAR(breath.stateTime(), DecorationClock::kRestAfterSeconds, 0.05);
    EXPECT_NEAR(plain.stateTime(), DecorationClock::kRestAfterSeconds + 4, 0.05);
    // A copy is decorative as well.
    EXPECT_TRUE(Animator(breath).decorative());
}

}  // namespace
