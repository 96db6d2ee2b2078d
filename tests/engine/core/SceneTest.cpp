// Scene loads: replacing the roots except kept ones, ending their routines and timed calls, the
// active scene's number and name, background loads and unknown numbers.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "tests/engine/core/EngineFixture.h"

namespace engine::test {
namespace {

using Journal = std::vector<std::string>;

// Holds one endless routine and one repeating call once started, so each instance adds exactly one
// to either count of the engine.
class Busy : public ComponentOf<Busy> {
public:
    int ticks = 0;
    int calls = 0;
    Routine loop() {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    }

protected:
    void start() override {
        startRoutine(loop());
        invokeRepeating("call", 0, 0.1, [this] { ++calls; });
    }
};

class SceneTest : public EngineFixture {
protected:
    // Registering only stores the builders; no node exists until a load runs one. They write to
    // the fixture's journal through this.
    SceneTest() {
        engine().scenes().registerScene(
            0, "Start", [this](Engine& e) { e.createNode("StartRoot").addComponent<Recorder>(&journal, "start"); });
        engine().scenes().registerScene(1, "Category", [this](Engine& e) {
            Node& canvas = e.createNode("Canvas");
            // The child gets its recorder before the parent does, so a parent-first journal proves
            // that waking follows the tree and not the order in which components were added.
            canvas.createChild("Head").addComponent<Recorder>(&journal, "head");
            canvas.addComponent<Recorder>(&journal, "canvas");
        });
    }
};

TEST_F(SceneTest, LoadTakesEffectInTheSceneLoadStageAndWakesInTreeOrder) {
    // -1 stands for no scene loaded yet.
    EXPECT_EQ(engine().scenes().activeSceneNumber(), -1);
    engine().scenes().loadScene(1);
    // The call only files a request; the builder has not run before the next frame.
    EXPECT_TRUE(journal.empty());
    engine().runFrame();
    EXPECT_EQ(journal, (Journal{"canvas.awake", "canvas.enable", "head.awake", "head.enable"}));
    EXPECT_EQ(engine().scenes().activeSceneNumber(), 1);
    EXPECT_EQ(engine().scenes().activeSceneName(), "Category");
    // Cleared so that the next comparison holds only the second frame: start and the first update
    // come one frame after awake and enable, node by node.
    journal.clear();
    engine().runFrame();
    EXPECT_EQ(journal, (Journal{"canvas.start", "canvas.update", "head.start", "head.update"}));
}

TEST_F(SceneTest, LoadReplacesRootsButKeepsKeptOnesAndEndsTheirWork) {
    engine().scenes().loadScene(0);
    engine().runFrame();
    Node& music = engine().createNode("Music");
    Busy& kept = music.addComponent<Busy>();
    // Marks the root before any load is requested; Screen and StartRoot are left unmarked and have
    // to go.
    engine().scenes().keepAcrossLoads(music);
    Node& screen = engine().createNode("Screen");
    Busy& leaving = screen.addComponent<Busy>();
    // A handle turns false once its node is destroyed, so it can be tested after the load, where a
    // plain pointer would dangle.
    Handle<Node> startRoot = engine().scenes().findByName("StartRoot")->handle();
    engine().runFrames(3);
    ASSERT_GT(leaving.ticks, 0);
    ASSERT_GT(leaving.calls, 0);

    // Both Busy components are counted here. After the load each count must be lower by exactly
    // one: the leaving root's work ends and the kept root's stays.
    const std::size_t routinesBefore = engine().routines().count();
    const std::size_t callsBefore = engine().timedCalls().size();
    journal.clear();
    engine().scenes().loadScene(1);
    engine().runFrame();
    EXPECT_FALSE(startRoot);
    EXPECT_EQ(engine().scenes().findByName("Screen"), nullptr);
    EXPECT_EQ(engine().routines().count(), routinesBefore - 1);
    EXPECT_EQ(engine().timedCalls().size(), callsBefore - 1);
    // The journal also holds the waking of the new scene, so the entry is searched for. The end
    // checks come before the iterator is read, and destroy must directly follow disable.
    auto disabled = std::find(journal.begin(), journal.end(), "start.disable");
    ASSERT_NE(disabled, journal.end());
    ASSERT_NE(disabled + 1, journal.end());
    EXPECT_EQ(*(disabled + 1), "start.destroy");

    const int keptTicks = kept.ticks;
    engine().runFrames(2);
    EXPECT_EQ(kept.ticks, keptTicks + 2) << "the kept root's routine goes on";
    // The kept root comes first, ahead of the roots the new builder adds.
    ASSERT_EQ(engine().scenes().roots().size(), 2u);
    EXPECT_EQ(engine().scenes().roots()[0]->name(), "Music");
    EXPECT_EQ(engine().scenes().roots()[1]->name(), "Canvas");
}

TEST_F(SceneTest, UnknownSceneIsLoggedAndChangesNothing) {
    engine().scenes().loadScene(0);
    engine().runFrame();
    Log::Capture capture;
    engine().scenes().loadScene(42);
    // Unlike the direct load, this one returns an operation even for an unknown number. It ends as
    // done and failed at once, so code waiting for isDone() does not hang.
    auto op = engine().scenes().loadSceneInBackground(43);
    engine().runFrames(5);
    EXPECT_TRUE(capture.contains(LogLevel::Error, "42"));
    EXPECT_TRUE(capture.contains(LogLevel::Error, "43"));
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_EQ(engine().scenes().activeSceneNumber(), 0);
    EXPECT_NE(engine().scenes().findByName("StartRoot"), nullptr);
}

TEST_F(SceneTest, BackgroundLoadCompletesAFewFramesLaterWithProgress) {
    engine().scenes().loadScene(0);
    engine().runFrame();
    auto op = engine().scenes().loadSceneInBackground(1);
    EXPECT_FALSE(op->isDone());
    float lastProgress = op->progress();
    int frames = 0;
    ASSERT_TRUE(runUntil(
        [&] {
            EXPECT_GE(op->progress(), lastProgress);
            lastProgress = op->progress();
            // Counts checks of the condition, which shows that the load is spread over several
            // frames. The limit of 10 keeps a load that never finishes from hanging the test.
            ++frames;
            return op->isDone();
        },
        10));
    EXPECT_GT(frames, 2);
    EXPECT_EQ(op->progress(), 1.0f);
    EXPECT_FALSE(op->failed());
    EXPECT_EQ(engine().scenes().activeSceneNumber(), 1);
    EXPECT_NE(engine().scenes().findByName("Canvas"), nullptr);
}

TEST_F(SceneTest, BuilderNodesWakeOnlyAfterTheWholeSceneExists) {
    // An awake that looks for a sibling built later in the same builder finds it.
    struct Seeker : ComponentOf<Seeker> {
        bool found = false;
        // Had nodes woken as soon as they were created, this search would run before the builder
        // reached its second node and find nothing.
        void awake() override { found = engine().scenes().findByName("Later") != nullptr; }
    };
    Seeker* seeker = nullptr;
    // The lambda captures the local pointer by reference, which holds because the load runs within
    // this test.
    engine().scenes().registerScene(2, "List", [&](Engine& e) {
        seeker = &e.createNode("Early").addComponent<Seeker>();
        e.createNode("Later");
    });
    engine().scenes().loadScene(2);
    engine().runFrame();
    ASSERT_NE(seeker, nullptr);
    EXPECT_TRUE(seeker->found);
}

}  // namespace
}  // namespace engine::test
