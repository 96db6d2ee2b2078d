// Builds the frame's draw list in the Draw stage: canvases back to front, each tree depth-first in
// child order (later siblings on top), masks as clip push/pop pairs, graphics entirely outside the
// current clip left out. The list is built into scratch storage and compared with the last one; the
// revision is bumped only when something visible changed, so a backend can skip an idle frame.
// Widgets show their hovered and pressed states as a layer over their face, and the keyboard
// focus (once a key moved it) as a ring around it (UiStyle).
// Storage is reused: an unchanged frame allocates nothing.
//
// The Draw stage does not even build the list when nothing visible changed since the last build:
// the UI's change count (UiSystem::changeCount), the hovered, pressed and focused widgets
// (EventSystem::interactionSignature) and the screen size are the same as then.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/UiStyle.h"

namespace engine::ui {

class Canvas;

class UiRenderer : public Service, public FrameSystem {
public:
    explicit UiRenderer(Engine& engine) : engine_(engine) {}

    const DrawList& drawList() const { return list_; }
    void setClearColor(Color color);

    // Draw stage: rebuild the list if anything visible changed.
    void runStage(FrameStage stage, Engine& engine) override;
    // Rebuilds the list now, whatever the change count says (the driver's screenshots, tests).
    void render();
    // Lists built since the start, skipped idle frames not counted; for tests and benchmarks.
    std::uint64_t buildCount() const { return buildCount_; }

private:
    void drawNode(Node& node, const Canvas& canvas, Rect clip, bool clipped);

    Engine& engine_;
    DrawList list_;
    std::vector<DrawCommand> scratch_;
    const Node* focusNode_ = nullptr;  // the keyboard focus while its ring shows
    const UiStyle* style_ = nullptr;   // while a list is built
    // What the current list was built from.
    bool built_ = false;
    std::uint64_t builtChangeCount_ = 0;
    std::uint64_t builtStructureRevision_ = 0;
    std::uint64_t builtInteraction_ = 0;  // EventSystem::interactionSignature
    int builtScreenWidth_ = 0, builtScreenHeight_ = 0;
    std::uint64_t buildCount_ = 0;
};

}  // namespace engine::ui
