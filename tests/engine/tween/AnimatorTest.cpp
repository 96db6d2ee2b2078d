#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/tween/Animator.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/support/StepBackend.h"

using namespace engine;
using namespace engine_test;

namespace {

// An idle loop of 1 s that fires "Tick" at its end, and a one-shot "Act" of 0.5 s that rises by
// 100 and fires "Done"; Act while "Act" is on, back to idle once Act has ended and "Act" is off.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        rect.setAnchoredPosition({10, 20});
        animator.addState({"Idle", {{0, nullptr, {0, 0}, {1, 1}}, {1, nullptr, {0, 0}, {1, 1}}}, true, {{1, "Tick"}}});
        animator.addState(
            {"Act", {{0, nullptr, {0, 0}, {1, 1}}, {0.5, nullptr, {0, 100}, {2, 2}}}, false, {{0.5, "Done"}}});
        animator.addTransition({"Idle", "Act", "Act", true, false});
        animator.addTransition({"Act", "Idle", "Act", false, true});
        animator.addEventListener([this](std::string_view e) { events.emplace_back(e); });
        engine->runFrame();  // starts the animator: the rest pose is taken
    }

    std::unique_ptr<Engine> engine = makeEngine();
    Node& node = engine->createNode("Character");
    ui::RectTransform& rect = node.addComponent<ui::RectTransform>();
    Animator& animator = node.addComponent<Animator>();
    std::vector<std::string> events;
};

}  // namespace

TEST_F(AnimatorTest, StartsInTheFirstStateAndLoopsItsClipWithItsEvents) {
    EXPECT_EQ(animator.currentState(), "Idle");
    EXPECT_FALSE(animator.GetBool("Act"));
    const double t0 = animator.stateTime();  // the first frame has run
    animator.step(0.6);
    EXPECT_TRUE(events.empty());
    animator.step(0.6);  // passes the end once
    EXPECT_EQ(events, (std::vector<std::string>{"Tick"}));
    EXPECT_NEAR(animator.stateTime(), t0 + 0.2, 1e-9);
    animator.step(2.5);  // a long frame passes the end twice more
    EXPECT_EQ(events.size(), 3u);
    EXPECT_EQ(animator.currentState(), "Idle");
}

TEST_F(AnimatorTest, ABooleanParameterMovesTheMachineAndTheOneShotHoldsUntilItEnds) {
    animator.SetBool("Act", true);
    animator.step(0.1);
    EXPECT_EQ(animator.currentState(), "Act");
    EXPECT_EQ(animator.enterCount("Act"), 1);
    animator.SetBool("Act", false);
    animator.step(0.25);  // not at its end yet: stays
    EXPECT_EQ(animator.currentState(), "Act");
    EXPECT_NEAR(rect.anchoredPosition().y, 20 + 50, 1e-3f);  // half way up
    EXPECT_NEAR(rect.localScale().x, 1.5f, 1e-5f);
    animator.step(0.25);
    EXPECT_EQ(events, (std::vector<std::string>{"Done"}));
    EXPECT_EQ(animator.currentState(), "Idle");
    // Back in idle the rest pose returns exactly.
    EXPECT_EQ(rect.anchoredPosition(), (Vector2{10, 20}));
    EXPECT_EQ(rect.localScale(), (Vector2{1, 1}));
}

TEST_F(AnimatorTest, AOneShotWhoseParameterStaysOnHoldsItsLastPose) {
    animator.SetBool("Act", true);
    animator.step(0.01);
    animator.step(3);
    EXPECT_EQ(animator.currentState(), "Act");
    EXPECT_EQ(rect.anchoredPosition(), (Vector2{10, 120}));
    EXPECT_EQ(events, (std::vector<std::string>{"Done"}));  // fired once, not each frame
}

TEST_F(AnimatorTest, UnknownParametersReadFalseAndACopyStartsAtTheDefaultState) {
    EXPECT_FALSE(animator.GetBool("Nothing"));
    animator.SetBool("Act", true);
    animator.step(0.1);
    Animator copy(animator);
    EXPECT_EQ(copy.currentState(), "Idle");
    EXPECT_TRUE(copy.GetBool("Act"));
}

TEST_F(AnimatorTest, TheFrameLoopDrivesIt) {
    animator.SetBool("Act", true);
    engine->runFor(0.1);
    EXPECT_EQ(animator.currentState(), "Act");
}
