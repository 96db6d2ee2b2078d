// Builds the frame's draw list in the Draw stage: canvases back to front, each tree depth-first in
// child order (later siblings on top), masks as clip push/pop pairs, graphics entirely outside the
// current clip left out. The list is built into scratch storage and compared with the last one; the
// revision is bumped only when something visible changed, so a backend can skip an idle frame.
// Storage is reused: an unchanged frame allocates nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/DrawList.h"

namespace engine::ui {

class Canvas;

class UiRenderer : public Service, public FrameSystem {
public:
    explicit UiRenderer(Engine& engine) : engine_(engine) {}

    const DrawList& drawList() const { return list_; }
    void setClearColor(Color color);

    // Draw stage: rebuild the list.
    void runStage(FrameStage stage, Engine& engine) override;
    // Rebuilds the list now (the driver's screenshots, tests).
    void render();

private:
    void drawNode(Node& node, const Canvas& canvas, Rect clip, bool clipped);

    Engine& engine_;
    DrawList list_;
    std::vector<DrawCommand> scratch_;
};

}  // namespace engine::ui
