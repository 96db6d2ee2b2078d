// Notices scene loads for the automation driver. A load happens in the last stage of a frame, so
// the new screen has not started, laid itself out or been drawn when the frame ends; a tap aimed
// at it then would land where no person could tap. The driver asks this watch whether a load
// happened since it last looked, and lets the new screen come up first.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"

namespace engine {
class Node;
}

class SceneLoadWatch : public engine::FrameSystem {
public:
    // Hooks itself into the engine's Destroy and SceneLoad stages; unhooks when destroyed.
    explicit SceneLoadWatch(engine::Engine& engine);
    ~SceneLoadWatch() override;
    SceneLoadWatch(const SceneLoadWatch&) = delete;
    SceneLoadWatch& operator=(const SceneLoadWatch&) = delete;

    // How many loads the watch has seen; a load of the scene that is already active counts too.
    std::uint64_t loads() const { return loads_; }

    void runStage(engine::FrameStage stage, engine::Engine& engine) override;

private:
    engine::Engine& engine_;
    // The roots as the Destroy stage left them: only a load removes or adds roots after it.
    std::vector<engine::Handle<engine::Node>> roots_;
    int sceneNumber_ = -1;
    std::uint64_t loads_ = 0;
};
