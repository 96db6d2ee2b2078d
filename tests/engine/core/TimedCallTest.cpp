// Timed calls: due-time then scheduling order, cancelling (also of calls already due in the same
// stage), repetition, and their life with the component.
#include <gtest/gtest.h>

#include "tests/engine/core/EngineFixture.h"

namespace engine::test {
namespace {

class TimedCallTest : public EngineFixture {
protected:
    Plain& owner(const char* name = "Owner") { return engine().createNode(name).addComponent<Plain>(); }
    std::vector<std::string> calls;
    // Takes the text by value and copies it into the function, since the call runs long after the
    // caller's string is gone.
    std::function<void()> note(std::string s) {
        return [this, s] { calls.push_back(s + "@" + std::to_string(engine().time().frameCount())); };
    }
};

TEST_F(TimedCallTest, EqualDueTimesRunInSchedulingOrder) {
    Plain& a = owner("A");
    Plain& b = owner("B");
    a.invoke("x", 0.5, note("a1"));
    b.invoke("y", 0.5, note("b1"));
    a.invoke("z", 0.25, note("a0"));
    engine().runFor(0.25);  // 15 frames
    // Scheduled a quarter second later for the same moment: runs after those scheduled earlier.
    b.invoke("w", 0.25, note("b2"));
    // All three are due at frame 30: 0.5 s from the start is 30 frames, and 0.25 s from frame 15
    // is 15 more. Ties are settled across components by the time of scheduling, not per owner.
    engine().runFor(0.5);
    EXPECT_EQ(calls, (std::vector<std::string>{"a0@15", "a1@30", "b1@30", "b2@30"}));
}

TEST_F(TimedCallTest, CancelAllFromInsideACallDropsCallsDueInTheSameStage) {
    Plain& a = owner("A");
    Plain& other = owner("Other");
    a.invoke("first", 0.1, [&] {
        calls.push_back("first");
        // At frame 6 three calls are due together. This removes the owner's second one before its
        // turn and the one due at 1 s as well, while the other component's call still runs.
        a.cancelAllInvokes();
    });
    a.invoke("second", 0.1, note("second"));
    other.invoke("other", 0.1, note("other"));
    a.invoke("later", 1.0, note("later"));
    engine().runFor(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "other@6"}));
    EXPECT_FALSE(a.isInvoking("later"));
}

TEST_F(TimedCallTest, CancelByNameAndIsInvoking) {
    Plain& a = owner();
    a.invoke("keep", 0.5, note("keep"));
    a.invoke("drop", 0.5, note("drop"));
    EXPECT_TRUE(a.isInvoking("drop"));
    a.cancelInvoke("drop");
    EXPECT_FALSE(a.isInvoking("drop"));
    EXPECT_TRUE(a.isInvoking("keep"));
    engine().runFor(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"keep@30"}));
    // A single call is forgotten once it has run, so its name no longer counts as scheduled.
    EXPECT_FALSE(a.isInvoking("keep"));
}

TEST_F(TimedCallTest, RepeatingCallsRunEveryPeriodUntilCancelledFromInside) {
    Plain& a = owner();
    int count = 0;
    // First due after 0.5 s, then every 0.25 s: frames 30, 45 and 60. Cancelling inside the third
    // call must prevent the rescheduling, as the run goes on to 3 s.
    a.invokeRepeating("tick", 0.5, 0.25, [&] {
        calls.push_back(std::to_string(engine().time().frameCount()));
        if (++count == 3) a.cancelInvoke("tick");
    });
    engine().runFor(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"30", "45", "60"}));
}

TEST_F(TimedCallTest, CallsKeepRunningWhileInactiveAndEndWithTheComponent) {
    Plain& a = owner("A");
    a.invoke("inactive", 0.1, note("inactive"));
    // Unlike routines, timed calls outlive deactivation: the one due at 0.1 s still runs.
    a.node().setActive(false);
    engine().runFor(0.2);
    EXPECT_EQ(calls.size(), 1u);

    a.invoke("gone", 0.5, note("gone"));
    a.node().destroy();
    engine().runFor(1);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(engine().timedCalls().size(), 0u);
}

TEST_F(TimedCallTest, ACallScheduledFromACallWithNoDelayRunsInTheNextStage) {
    Plain& a = owner();
    a.invoke("outer", 0, [&] {
        calls.push_back("outer@" + std::to_string(engine().time().frameCount()));
        // The new call is due at once but waits for the next frame. Otherwise a call that
        // schedules itself without delay would keep the stage from ever ending.
        a.invoke("inner", 0, note("inner"));
    });
    engine().runFrames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"outer@1", "inner@2"}));
}

}  // namespace
}  // namespace engine::test
