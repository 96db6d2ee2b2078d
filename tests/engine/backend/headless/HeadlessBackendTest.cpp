// The headless backend: exact frame stepping, screen settings, presenting and queued input.
#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

// Builds an engine on a headless backend. The engine owns the backend, so the raw pointer is valid
// only while the engine lives.
struct Rig {
    HeadlessBackend* backend = nullptr;
    std::unique_ptr<Engine> engine;
    explicit Rig(double step = HeadlessBackend::kDefaultFrameStep) {
        auto b = std::make_unique<HeadlessBackend>(step);
        // The address has to be taken before the move below, which leaves b empty.
        backend = b.get();
        engine = std::make_unique<Engine>(EngineConfig{}, std::move(b));
    }
};

TEST(HeadlessBackendTest, FramesAdvanceVirtualTimeExactly) {
    Rig rig;
    rig.engine->runFrames(60);
    EXPECT_NEAR(rig.engine->time().time(), 1.0, 1e-12);
    EXPECT_EQ(rig.engine->time().frameCount(), 60u);
    EXPECT_EQ(rig.backend->presentedFrames(), 60u);
    rig.backend->setFrameStep(0.1);
    // One second at 0.1 a frame is ten more frames, so the count goes from 60 to 70.
    rig.engine->runFor(1.0);
    EXPECT_EQ(rig.engine->time().frameCount(), 70u);
    EXPECT_NEAR(rig.engine->time().deltaTime(), 0.1, 1e-12);
}

TEST(HeadlessBackendTest, ScreenDefaultsToPortraitAndCanBeSet) {
    Rig rig;
    ScreenInfo s = rig.backend->screen();
    EXPECT_EQ(s.width, 1080);
    EXPECT_EQ(s.height, 1920);
    rig.backend->setScreenSize(720, 1280);
    // The safe area follows the new size here; the explicit one set next replaces it.
    EXPECT_EQ(rig.backend->screen().safeArea.height, 1280);
    rig.backend->setSafeArea({0, 40, 720, 1200});
    EXPECT_EQ(rig.backend->screen().safeArea.y, 40);
    EXPECT_EQ(rig.engine->backend().screen().width, 720);
}

TEST(HeadlessBackendTest, QueuedInputLastsExactlyOneFrame) {
    Rig rig;
    rig.backend->queueKey(Key::Back);
    rig.backend->queuePointer({PointerAction::Down, 0, 10, 20});
    rig.backend->queueText("안녕");
    rig.backend->setComposition("하");
    // Input queued beforehand becomes visible through this frame, and the next frame clears it.
    rig.engine->runFrame();
    Input& in = rig.engine->input();
    EXPECT_TRUE(in.keyDown(Key::Back));
    EXPECT_FALSE(in.keyDown(Key::Return));
    ASSERT_EQ(in.pointerEvents().size(), 1u);
    EXPECT_EQ(in.pointerEvents()[0].y, 20);
    EXPECT_EQ(in.text(), "안녕");
    EXPECT_EQ(in.composition(), "하");
    rig.engine->runFrame();
    EXPECT_FALSE(in.keyDown(Key::Back));
    EXPECT_TRUE(in.pointerEvents().empty());
    EXPECT_TRUE(in.text().empty());
    EXPECT_EQ(in.composition(), "하") << "the composition is a state";
}

TEST(HeadlessBackendTest, RunStopsOnQuitOrClose) {
    Rig rig;
    struct Quitter : FrameSystem {
        void runStage(FrameStage, Engine& e) override {
            // The count already includes the running frame, so the fifth frame quits and is also
            // the last: the count is still 5 after run returns.
            if (e.time().frameCount() == 5) e.quit(3);
        }
    } quitter;
    rig.engine->addSystem(FrameStage::Update, quitter);
    EXPECT_EQ(rig.engine->run(), 3);
    EXPECT_EQ(rig.engine->time().frameCount(), 5u);
    // The quitter is declared after the rig and destroyed before it, so the engine must let go of
    // it first.
    rig.engine->removeSystem(quitter);
}

}  // namespace
}  // namespace engine
