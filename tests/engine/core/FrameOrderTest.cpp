// One frame walks its stages in the written order: the engine's own part of each stage, then the
// modules' systems registered for it; the backend presents after drawing.
#include <gtest/gtest.h>

#include "tests/engine/core/EngineFixture.h"

namespace engine::test {
namespace {

// Records the order of events within a frame in one shared journal and compares it with a full
// expected list. A system registered for each stage writes "system.<stage>", while the components,
// routines, timed call and scene builder write "core.<event>" from the engine's own work. Since
// the engine's part of a stage precedes its systems, each core entry must stand just before the
// system entry of its stage. One test checks the first frame, with its one-off work, and the other
// a later frame.
const char* stageName(FrameStage stage) {
    switch (stage) {
        case FrameStage::Input: return "Input";
        case FrameStage::Update: return "Update";
        case FrameStage::Routines: return "Routines";
        case FrameStage::TimedCalls: return "TimedCalls";
        case FrameStage::Tweens: return "Tweens";
        case FrameStage::Layout: return "Layout";
        case FrameStage::Draw: return "Draw";
        case FrameStage::EndOfFrame: return "EndOfFrame";
        case FrameStage::Destroy: return "Destroy";
        case FrameStage::SceneLoad: return "SceneLoad";
    }
    return "?";
}

// A single instance serves all the stages and tells them apart by the argument. It holds the
// journal by reference, so the journal must outlive it.
class StageSystem : public FrameSystem {
public:
    explicit StageSystem(std::vector<std::string>& j) : journal(j) {}
    void runStage(FrameStage stage, Engine&) override { journal.push_back(std::string("system.") + stageName(stage)); }
    std::vector<std::string>& journal;
};

// Does one thing of each kind in the first frame and notes when it happens.
class Actor : public ComponentOf<Actor> {
public:
    std::vector<std::string>* j = nullptr;
    Node* victim = nullptr;
    Routine nextFrame() {
        co_await NextFrame{};
        j->push_back("core.routine");
    }
    Routine endOfFrame() {
        co_await WaitEndOfFrame{};
        j->push_back("core.endOfFrame");
    }

protected:
    // Queues work for later stages of the same frame: the zero-delay call fires in TimedCalls, the
    // routine resumes in EndOfFrame, then come the destroy and the scene load. The journal and
    // victim pointers must be set, and scene 7 registered, before the first frame.
    void start() override {
        j->push_back("core.start");
        invoke("call", 0, [this] { j->push_back("core.timedCall"); });
        startRoutine(endOfFrame());
        victim->destroy();
        engine().scenes().loadScene(7);
    }
    void update() override { j->push_back("core.update"); }
};

class Doomed : public ComponentOf<Doomed> {
public:
    std::vector<std::string>* j = nullptr;

protected:
    void onDestroy() override { j->push_back("core.destroy"); }
};

class FrameOrderTest : public EngineFixture {};

TEST_F(FrameOrderTest, LaterFramesRunUpdateRoutinesAndSystemsInTheWrittenOrder) {
    std::vector<std::string>& j = journal;
    StageSystem system(j);
    engine().scenes().registerScene(7, "Next", [](Engine&) {});
    Node& victim = engine().createNode("Victim");
    victim.addComponent<Doomed>().j = &j;
    Node& n = engine().createNode("Actor");
    // The first frame ends by loading scene 7. Without this the actor would go with the old scene
    // and have no update or routine in the second frame.
    engine().scenes().keepAcrossLoads(n);
    auto& actor = n.addComponent<Actor>();
    actor.j = &j;
    actor.victim = &victim;
    engine().runFrame();  // start, and the one-off work of the first frame

    for (FrameStage stage : kFrameStages) engine().addSystem(stage, system);
    actor.startRoutine(actor.nextFrame());
    // Drops what the first frame wrote, so that the list below covers the second frame alone.
    j.clear();
    engine().runFrame();
    // The routine waiting for the next frame resumes after the Update systems. The timed call,
    // end-of-frame routine, destroy and load were one-off, so those stages show only their system
    // entry.
    const std::vector<std::string> expected = {
        "system.Input",  "core.update",   "system.Update", "core.routine",      "system.Routines", "system.TimedCalls",
        "system.Tweens", "system.Layout", "system.Draw",   "system.EndOfFrame", "system.Destroy",  "system.SceneLoad",
    };
    EXPECT_EQ(j, expected);
}

TEST_F(FrameOrderTest, FirstFrameStartsThenRunsEachCorePartInItsStage) {
    std::vector<std::string>& j = journal;
    StageSystem system(j);
    for (FrameStage stage : kFrameStages) engine().addSystem(stage, system);
    engine().scenes().registerScene(7, "Next", [&](Engine&) { j.push_back("core.sceneLoad"); });
    Node& victim = engine().createNode("Victim");
    victim.addComponent<Doomed>().j = &j;
    auto& actor = engine().createNode("Actor").addComponent<Actor>();
    actor.j = &j;
    actor.victim = &victim;
    engine().runFrame();
    // Start and update both fall in the Update stage, before its systems. The new scene is built
    // only after the victim is gone, and "core.routine" is missing because this test never starts
    // that routine.
    const std::vector<std::string> expected = {
        "system.Input",    "core.start",     "core.update",       "system.Update",
        "system.Routines", "core.timedCall", "system.TimedCalls", "system.Tweens",
        "system.Layout",   "system.Draw",    "core.endOfFrame",   "system.EndOfFrame",
        "core.destroy",    "system.Destroy", "core.sceneLoad",    "system.SceneLoad",
    };
    EXPECT_EQ(j, expected);
}

}  // namespace
}  // namespace engine::test
