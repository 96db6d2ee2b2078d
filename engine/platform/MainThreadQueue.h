// Work that a background thread (a camera grab, a file chooser) hands back to the main thread:
// posted from any thread, run on the main thread in the Routines stage of the next frame, in the
// order posted. Platform services report through it so that the app only ever sees the main
// thread.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class MainThreadQueue final : public Service, public FrameSystem {
public:
    // The engine's queue, hooked into the frame on first use.
    static MainThreadQueue& of(Engine& engine);
    ~MainThreadQueue() override;

    // Any thread; wakes a resting main thread. The action runs on the main thread; it is dropped
    // if the engine ends first.
    void post(std::function<void()> action);
    // Actions waiting to run (tests).
    std::size_t pending() const;

    void runStage(FrameStage stage, Engine& engine) override;

private:
    explicit MainThreadQueue(Engine& engine) : engine_(engine) {}

    Engine& engine_;
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
    std::vector<std::function<void()>> running_;
};

}  // namespace engine
