// The driver's way into the engine's input: keys, text and pointer events a script asks for reach
// engine::Input in the Input stage of the next frame, exactly as a backend's own events would.
// With the headless backend they go through its input queue. With another backend they are
// handed over by a frame system of the Input stage, which runs after the backend has started the
// frame's input; it must be hooked in before the UI's event system (make the driver before
// installing the UI) so that the UI sees them in the same frame.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"

namespace engine {
class HeadlessBackend;
}

class ScriptInput : public engine::FrameSystem {
public:
    // Hooks itself into the engine; unhooks when destroyed.
    explicit ScriptInput(engine::Engine& engine);
    ~ScriptInput() override;
    ScriptInput(const ScriptInput&) = delete;
    ScriptInput& operator=(const ScriptInput&) = delete;

    // For the next frame.
    void pressKey(engine::Key key);
    void addText(std::string utf8);
    void addPointerEvent(const engine::PointerEvent& event);

    void runStage(engine::FrameStage stage, engine::Engine& engine) override;

private:
    engine::Engine& engine_;
    engine::HeadlessBackend* headless_ = nullptr;
    std::vector<engine::Key> keys_;
    std::string text_;
    std::vector<engine::PointerEvent> pointer_;
};
