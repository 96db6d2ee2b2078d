// Routines: each wait resumes in the right stage and frame, nested routines run to their end,
// and routines end with their component, their node's deactivation or a stop.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "tests/engine/core/EngineFixture.h"

namespace engine::test {
namespace {

// Notes the frame and time at each step of its routines.
class Stepper : public ComponentOf<Stepper> {
public:
    // Entries have the form "text@frame", so one comparison checks both the order of the steps and
    // the frame each ran in.
    std::vector<std::string> steps;
    bool ready = false;
    bool endStage = false;  // set by a system in EndOfFrame, cleared in Routines

    void note(const std::string& s) { steps.push_back(s + "@" + std::to_string(engine().time().frameCount())); }

    Routine seconds(double s) {
        note("begin");
        co_await WaitSeconds{s};
        note("after");
    }
    Routine endOfFrame() {
        note("begin");
        co_await WaitEndOfFrame{};
        note(endStage ? "end-stage" : "wrong-stage");
        co_await WaitEndOfFrame{};
        note(endStage ? "end-stage" : "wrong-stage");
    }
    Routine nextFrame() {
        note("begin");
        co_await NextFrame{};
        note("after");
    }
    Routine until() {
        note("begin");
        // The condition reads the member through this on each check, so a change made between
        // frames is seen at the next one.
        co_await WaitUntil{[this] { return ready; }};
        note("after");
    }
    Routine inner() {
        note("inner-begin");
        co_await NextFrame{};
        note("inner-end");
    }
    Routine outer() {
        note("outer-begin");
        // Awaiting a routine starts it at once, in the same frame, and the outer one goes on in
        // the frame in which the inner one ends.
        co_await inner();
        note("outer-end");
    }
    // Has no end of its own, so whatever ends it in a test must come from outside.
    Routine forever() {
        for (;;) {
            note("tick");
            co_await NextFrame{};
        }
    }
    Routine throws() {
        note("begin");
        co_await NextFrame{};
        // Thrown after a wait, so the exception arises while a frame runs and not inside the
        // startRoutine call.
        throw std::runtime_error("broken step");
    }
    Routine catchesNested() {
        try {
            // An exception that leaves the inner routine is rethrown at this co_await, so an
            // ordinary try block around it works across frames.
            co_await throws();
        } catch (const std::runtime_error&) { note("caught"); }
    }
};

// Marks whether the end-of-frame stage is running, to check where routines resume.
class StageProbe : public FrameSystem {
public:
    Stepper* stepper = nullptr;
    // Registered for both Draw and Destroy: the first leaves the mark true and the second sets it
    // false. A routine therefore reads true only if it resumes after drawing and before the
    // destroy stage.
    void runStage(FrameStage stage, Engine&) override { stepper->endStage = stage == FrameStage::Draw; }
};

class RoutineTest : public EngineFixture {
protected:
    // Creates the node on first use, so tests that build their own nodes start without an extra
    // one. Later calls return the same component.
    Stepper& stepper() {
        if (!stepper_) stepper_ = &engine().createNode("S").addComponent<Stepper>();
        return *stepper_;
    }
    Stepper* stepper_ = nullptr;
};

TEST_F(RoutineTest, WaitSecondsResumesAtExactVirtualTime) {
    struct Case {
        double seconds;
        int frames;  // frames after the start frame
    };
    // Frames last 1/60 s, and a wait ends on the first frame at or past its due time: 0.51 s is
    // 30.6 frames, so it resumes on the 31st. A wait of zero still gives up the current step and
    // resumes one frame later.
    const Case cases[] = {{0.5, 30}, {1.0, 60}, {1.0 / 60, 1}, {0.0, 1}, {0.51, 31}};
    for (const Case& c : cases) {
        Node& n = engine().createNode("S");
        Stepper& s = n.addComponent<Stepper>();
        // The engine keeps running from case to case, so the expected frame is counted from here
        // and not from zero.
        const auto start = engine().time().frameCount();
        s.startRoutine(s.seconds(c.seconds));
        ASSERT_TRUE(runUntil([&] { return s.steps.size() == 2; }, 200));
        EXPECT_EQ(s.steps[1], "after@" + std::to_string(start + c.frames)) << c.seconds << " s";
        n.destroy();
        engine().runFrame();
    }
}

TEST_F(RoutineTest, StartRunsSynchronouslyToTheFirstWait) {
    Stepper& s = stepper();
    s.startRoutine(s.nextFrame());
    // The first step is noted before any frame has run, hence frame 0.
    EXPECT_EQ(s.steps, (std::vector<std::string>{"begin@0"}));
    engine().runFrame();
    EXPECT_EQ(s.steps, (std::vector<std::string>{"begin@0", "after@1"}));
}

TEST_F(RoutineTest, WaitEndOfFrameResumesAfterDrawingOfTheSameFrame) {
    Stepper& s = stepper();
    StageProbe probe;
    probe.stepper = &s;
    engine().addSystem(FrameStage::Draw, probe);
    engine().addSystem(FrameStage::Destroy, probe);  // clears the mark again after end of frame
    engine().runFrame();
    // Started between frames 1 and 2, so the next end of frame is that of frame 2. The second wait
    // must move on to frame 3 instead of resuming again in the same stage.
    s.startRoutine(s.endOfFrame());
    engine().runFrame();
    engine().runFrame();
    EXPECT_EQ(s.steps, (std::vector<std::string>{"begin@1", "end-stage@2", "end-stage@3"}));
}

TEST_F(RoutineTest, WaitUntilChecksOncePerFrame) {
    Stepper& s = stepper();
    s.startRoutine(s.until());
    // Frames 1 to 5 find the condition false. It turns true between frames, so frame 6 is the
    // first that can resume the routine.
    engine().runFrames(5);
    EXPECT_EQ(s.steps.size(), 1u);
    s.ready = true;
    engine().runFrame();
    EXPECT_EQ(s.steps.back(), "after@6");
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheOuterContinues) {
    Stepper& s = stepper();
    s.startRoutine(s.outer());
    EXPECT_EQ(s.steps, (std::vector<std::string>{"outer-begin@0", "inner-begin@0"}));
    ASSERT_TRUE(runUntil([&] { return s.steps.size() == 4; }, 10));
    EXPECT_EQ(s.steps, (std::vector<std::string>{"outer-begin@0", "inner-begin@0", "inner-end@1", "outer-end@1"}));
    EXPECT_EQ(engine().routines().count(), 0u);
}

TEST_F(RoutineTest, RoutinesEndWithDestroyDeactivateAndStop) {
    enum class Ending { Destroy, Deactivate, StopOne, StopAll };
    for (Ending ending : {Ending::Destroy, Ending::Deactivate, Ending::StopOne, Ending::StopAll}) {
        Node& n = engine().createNode("S");
        Stepper& s = n.addComponent<Stepper>();
        RoutineId id = s.startRoutine(s.forever());
        // This one finishes during the next frame, so when the ending is applied only the endless
        // routine is left, and stopping that one by its id is enough to halt the steps.
        s.startRoutine(s.outer());
        engine().runFrame();
        switch (ending) {
            case Ending::Destroy: n.destroy(); break;
            case Ending::Deactivate: n.setActive(false); break;
            case Ending::StopOne: s.stopRoutine(id); break;
            case Ending::StopAll: s.stopAllRoutines(); break;
        }
        // Read before more frames run, because in the Destroy case the component is gone
        // afterwards and s must not be touched again.
        const std::size_t ticks = s.steps.size();
        engine().runFrames(3);
        if (ending == Ending::Destroy) {
            EXPECT_EQ(engine().routines().count(), 0u);
        } else {
            EXPECT_EQ(s.steps.size(), ticks) << static_cast<int>(ending);
            // The id of an ended routine may still be asked about; it simply counts as not
            // running.
            EXPECT_FALSE(engine().routines().running(id));
            n.destroy();
        }
        engine().runFrame();
        EXPECT_EQ(engine().routines().count(), 0u);
    }
}

TEST_F(RoutineTest, ARoutineThatThrowsLogsAnErrorAndEnds) {
    Log::Capture capture;
    Stepper& s = stepper();
    s.startRoutine(s.throws());
    // The throw comes in the first frame; the second shows that the engine carries on after it.
    engine().runFrames(2);
    EXPECT_TRUE(capture.contains(LogLevel::Error, "broken step"));
    EXPECT_EQ(engine().routines().count(), 0u);
}

TEST_F(RoutineTest, ANestedExceptionCanBeCaughtByTheOuterRoutine) {
    Log::Capture capture;
    Stepper& s = stepper();
    s.startRoutine(s.catchesNested());
    engine().runFrames(2);
    EXPECT_EQ(s.steps.back(), "caught@1");
    EXPECT_FALSE(capture.contains(LogLevel::Error, "broken step"));
}

TEST_F(RoutineTest, ARoutineCannotStartOnAnInactiveNode) {
    Log::Capture capture;
    Stepper& s = stepper();
    s.node().setActive(false);
    // Zero is the id for "not started". Calling nextFrame() only creates the routine in a
    // suspended state, so a refused start leaves no "begin" behind.
    EXPECT_EQ(s.startRoutine(s.nextFrame()), 0u);
    EXPECT_TRUE(s.steps.empty());
    EXPECT_TRUE(capture.contains(LogLevel::Error, "inactive"));
}

TEST_F(RoutineTest, ARoutineMayStopItself) {
    struct SelfStopper : ComponentOf<SelfStopper> {
        int after = 0;
        Routine run() {
            co_await NextFrame{};
            // The routine is executing while it is stopped, and C++ allows a coroutine to be
            // destroyed only when it is suspended. It therefore runs on to its next co_await and
            // is never resumed from there, which leaves the counter at 0.
            stopAllRoutines();
            co_await NextFrame{};
            ++after;
        }
    };
    auto& c = engine().createNode("N").addComponent<SelfStopper>();
    c.startRoutine(c.run());
    engine().runFrames(3);
    EXPECT_EQ(c.after, 0);
    EXPECT_EQ(engine().routines().count(), 0u);
}

}  // namespace
}  // namespace engine::test
