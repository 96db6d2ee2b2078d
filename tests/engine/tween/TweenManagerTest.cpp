/*
 * Exercises the life of a tween from start to completion, kill or loss of its target. Tests start
 * tweens through getter and setter callbacks, step the engine, and then look at the written value,
 * the number of writes, the completion callback and whether the handle still reads as alive. The
 * expected numbers rest on a frame of 1/64 second: 32 frames make 0.5 seconds, and the fraction is
 * exact in binary, so completion falls on a known frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Node.h"
#include "engine/tween/TweenManager.h"
#include "tests/engine/support/StepBackend.h"

using namespace engine;
using namespace engine_test;

namespace {

class TweenManagerTest : public ::testing::Test {
protected:
    // Has to come before the node and the tween manager, which are references to what this engine
    // owns.
    std::unique_ptr<Engine> engine = makeEngine();
    Node& node = engine->createNode("Panel");
    TweenManager& tweens = TweenManager::of(*engine);

    float value = 10;
    int writes = 0;
    // The getter and setter work on the fixture's own value, so two tweens started this way write
    // to the same float. The write count lets a test tell a tween that has stopped from one that
    // keeps writing the same number.
    Handle<Tween> tweenValue(float to, double duration, Ease ease = Ease::Default) {
        return tweens.to(node.handle(), std::function<float()>([this] { return value; }),
                         std::function<void(float)>([this](float v) {
                             value = v;
                             ++writes;
                         }),
                         to, duration, ease);
    }
};

}  // namespace

TEST_F(TweenManagerTest, ReachesTheEndValueExactlyAtItsDurationWithTheEasesShape) {
    // The same fixture value serves each ease in turn, so it is put back to 10 before the next
    // tween reads its start.
    for (Ease ease : {Ease::Linear, Ease::OutQuad, Ease::InOutQuad, Ease::OutCubic, Ease::OutExpo, Ease::OutBack}) {
        SCOPED_TRACE(toString(ease));
        value = 10;
        int completed = 0;
        double completedAt = -1;
        const double start = engine->time().time();
        Handle<Tween> tween = tweenValue(30.3f, 0.5, ease);
        tween->onComplete([&] {
            ++completed;
            completedAt = engine->time().time();
        });
        for (int frame = 1; frame <= 32; ++frame) {
            engine->runFrame();
            if (frame == 8 || frame == 16 || frame == 24) {
                // 32 frames cover the duration, so frame 8 is a quarter of the way. The distance
                // is 30.3 - 10 = 20.3.
                const float t = static_cast<float>(frame) / 32;
                EXPECT_NEAR(value, 10 + 20.3f * evaluate(ease, t), 1e-4f) << "frame " << frame;
            }
            if (frame < 32) {
                EXPECT_EQ(completed, 0);
                EXPECT_TRUE(tween);
            }
        }
        EXPECT_EQ(value, 30.3f);  // exactly, not nearly
        EXPECT_EQ(completed, 1);
        EXPECT_DOUBLE_EQ(completedAt - start, 0.5);
        EXPECT_FALSE(tween);  // the handle reads empty once the tween has ended
        // Frames after the end would show up a completion that is reported twice.
        engine->runFrames(3);
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(TweenManagerTest, Vector2TweensMoveBothAxes) {
    Vector2 position{100, -50};
    tweens.to(node.handle(), std::function<Vector2()>([&] { return position; }),
              std::function<void(Vector2)>([&](Vector2 v) { position = v; }), Vector2{-980, 0}, 0.25, Ease::Linear);
    engine->runFrames(8);
    EXPECT_FLOAT_EQ(position.x, 100 - 1080 * 0.5f);
    EXPECT_FLOAT_EQ(position.y, -25);
    engine->runFrames(8);
    EXPECT_EQ(position, (Vector2{-980, 0}));
}

TEST_F(TweenManagerTest, ZeroDurationCompletesInTheNextTweenStage) {
    bool done = false;
    tweenValue(5, 0)->onComplete([&] { done = true; });
    engine->runFrame();
    EXPECT_EQ(value, 5.0f);
    EXPECT_TRUE(done);
}

TEST_F(TweenManagerTest, ADestroyedTargetEndsTheTweenSilently) {
    bool completed = false;
    Handle<Tween> tween = tweenValue(100, 1.0);
    tween->onComplete([&] { completed = true; });
    engine->runFrames(4);
    const float before = value;
    const int writesBefore = writes;
    node.destroy();  // takes effect at the end of this frame
    engine->runFrame();
    const int writesAtDestroy = writes;
    // Whether the tween still writes in the frame that destroys its node depends on the order
    // within that frame, so one more write is allowed. From then on the count must not change.
    EXPECT_LE(writesAtDestroy, writesBefore + 1);
    engine->runFor(2.0);
    EXPECT_EQ(writes, writesAtDestroy);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(tween);
    EXPECT_EQ(tweens.activeCount(), 0u);
    // The value stays where the tween left it and does not fall back to its start.
    EXPECT_GE(value, before);
}

TEST_F(TweenManagerTest, KillStopsWhereItIsOrJumpsToTheEnd) {
    int completed = 0;
    Handle<Tween> a = tweenValue(100, 1.0);
    a->onComplete([&] { ++completed; });
    engine->runFrames(16);
    const float halfway = value;
    a->kill();
    EXPECT_FALSE(a);
    engine->runFrames(64);
    // A plain kill keeps the value reached after 16 of 64 frames and does not report completion.
    EXPECT_EQ(value, halfway);
    EXPECT_EQ(completed, 0);

    Handle<Tween> b = tweenValue(-7, 1.0);
    b->onComplete([&] { ++completed; });
    engine->runFrames(2);
    // With true, the end value is written and the callback runs inside the call, so no frame is
    // needed before the checks.
    b->kill(true);
    EXPECT_EQ(value, -7.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenManagerTest, KillingATargetEndsAllItsTweensOnly) {
    Node& other = engine->createNode("Other");
    float otherValue = 0;
    tweens.to(other.handle(), std::function<float()>([&] { return otherValue; }),
              std::function<void(float)>([&](float v) { otherValue = v; }), 1.0f, 0.5, Ease::Linear);
    tweenValue(50, 0.5);
    tweenValue(60, 0.5);
    EXPECT_EQ(tweens.kill(node), 2);
    EXPECT_EQ(tweens.activeCount(), 1u);
    engine->runFor(0.5);
    // No frame ran between starting the two tweens and killing them, so the value is still the
    // initial 10.
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(otherValue, 1.0f);
}

TEST_F(TweenManagerTest, OnCompleteCanChainTheNextTweenAndKillOthers) {
    Handle<Tween> unrelated = tweenValue(999, 10.0);
    float second = 0;
    Handle<Tween> first = tweenValue(20, 0.25, Ease::Linear);
    // Runs while the manager is advancing its tweens, so the manager has to cope with one tween
    // being added and another ended from within its own update.
    first->onComplete([&] {
        unrelated->kill();
        tweens.to(node.handle(), std::function<float()>([&] { return second; }),
                  std::function<void(float)>([&](float v) { second = v; }), 4.0f, 0.25, Ease::Linear);
    });
    engine->runFor(0.25);
    // The first has ended and the unrelated one was killed, which leaves the chained tween alone.
    EXPECT_EQ(tweens.activeCount(), 1u);
    engine->runFor(0.125);
    // Half of the chained 0.25 seconds has passed since the first tween completed, so it stands at
    // half of 4: its clock starts at that completion.
    EXPECT_FLOAT_EQ(second, 2.0f);
    engine->runFor(0.125);
    EXPECT_EQ(second, 4.0f);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenManagerTest, ATweenNeedsATarget) {
    // An empty handle is refused when the tween is created, not later when it would first run.
    EXPECT_THROW(tweens.custom(HandleBase(), 1.0, Ease::Linear, [](float) {}), std::invalid_argument);
}
