// Where the engine calls app code (UI listeners, start and update, routines, timed calls), a
// failure of the app's own work is logged and stops there; a programming error goes on. A save
// on a full disk thrown from a button once ended the whole program in std::terminate.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/core/TimedCallQueue.h"
#include "engine/ui/UiEvent.h"
#include "tests/engine/core/EngineFixture.h"

namespace engine::test {
namespace {

// Stands for StorageError: a runtime failure outside the program's logic.
struct DiskFull : std::runtime_error {
    DiskFull() : std::runtime_error("no space left on device") {}
};

TEST(AppBoundary, AFailingListenerIsLoggedAndTheNextOneStillRuns) {
    ui::UiEvent<> click;
    int later = 0;
    click.addListener([] { throw DiskFull(); });
    click.addListener([&] { ++later; });
    Log::Capture log;
    EXPECT_NO_THROW(click.invoke());
    EXPECT_EQ(later, 1);
    EXPECT_TRUE(log.contains(LogLevel::Error, "a UI listener failed: no space left on device"));
}

TEST(AppBoundary, AProgrammingErrorInAListenerGoesOn) {
    ui::UiEvent<int> changed;
    changed.addListener([](int) { throw std::out_of_range("index 7 of 3"); });
    EXPECT_THROW(changed.invoke(7), std::out_of_range);
    EXPECT_THROW(guarded("a test", [] { throw std::logic_error("broken precondition"); }), std::logic_error);
}

class Failing : public ComponentOf<Failing> {
public:
    int updates = 0;
    bool failStart = true;

protected:
    void start() override {
        if (failStart) throw DiskFull();
    }
    void update() override {
        ++updates;
        if (updates == 1) throw DiskFull();
    }
};

class AppBoundaryFrames : public EngineFixture {};

TEST_F(AppBoundaryFrames, FailingStartUpdateAndTimedCallLeaveTheFramesRunning) {
    Node& node = engine().createNode("Failing");
    auto& failing = node.addComponent<Failing>();
    int calls = 0;
    engine().timedCalls().schedule(failing, "save", 0, 0, [&] {
        ++calls;
        throw DiskFull();
    });
    Log::Capture log;
    EXPECT_NO_THROW(engine().runFrames(3));
    EXPECT_EQ(failing.updates, 3);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.contains(LogLevel::Error, "start of a component failed"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "update of a component failed"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "the timed call \"save\" failed"));
}

TEST_F(AppBoundaryFrames, AProgrammingErrorInATimedCallGoesOnAndTheQueueStaysUsable) {
    Node& node = engine().createNode("Owner");
    auto& owner = node.addComponent<Failing>();
    owner.failStart = false;
    engine().timedCalls().schedule(owner, "bug", 0, 0, [] { throw std::logic_error("bug"); });
    EXPECT_THROW(engine().runFrames(2), std::logic_error);
    int later = 0;
    engine().timedCalls().schedule(owner, "next", 0, 0, [&] { ++later; });
    EXPECT_NO_THROW(engine().runFrames(2));
    EXPECT_EQ(later, 1);
}

}  // namespace
}  // namespace engine::test
