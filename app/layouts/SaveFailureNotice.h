// Tells the learner once that their progress is no longer being saved (two saves in a row failed:
// a full disk, a read-only folder). The record store only flags it; the notice waits for the
// next frame's update so that a scene change in between cannot take it away, then shows a
// one-message dialog on the screen that is up.
#pragma once

#include "engine/core/Engine.h"

class SaveFailureNotice : public engine::Service, public engine::FrameSystem {
public:
    // Adds the notice to the engine and connects it to the engine's record store.
    static void install(engine::Engine& engine);
    explicit SaveFailureNotice(engine::Engine& engine) : engine_(engine) {}

    void request() { pending_ = true; }
    void runStage(engine::FrameStage stage, engine::Engine& engine) override;

private:
    engine::Engine& engine_;
    bool pending_ = false;
};
