// Runs layout in the Layout stage for the roots marked dirty since the last frame, and on demand.
//
// A rebuild of a root walks its tree in four passes: horizontal inputs bottom-up (children before
// parents), horizontal placement top-down (self controllers, then groups), then the same two for
// the vertical axis, so heights can depend on the widths just given. Only branches that hold layout
// components are walked; a controller deeper down under a plain node is a root of its own.
//
// Marking a node walks up through the chain of enclosing layout groups and marks the topmost one;
// a node that neither controls layout nor sits in a group marks nothing. Marks made while a rebuild
// runs are ignored: they are the rebuild's own doing.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"

namespace engine::ui {

class RectTransform;
class ILayoutWatcher;

class LayoutRebuilder : public Service, public FrameSystem {
public:
    explicit LayoutRebuilder(Engine& engine) : engine_(engine) {}

    // Marks the layout around `rect` for the next Layout stage; nothing without the service.
    static void markLayoutForRebuild(RectTransform& rect);

    void mark(RectTransform& rect);

    // Watchers asked once per Layout stage; a component registers while it is active and enabled.
    void addWatcher(Component& component, ILayoutWatcher& watcher);
    void removeWatcher(Component& component);
    std::size_t watcherCount() const { return watchers_.size(); }
    // Lays out `root`'s tree now, with `root` as the layout root.
    void rebuildNow(RectTransform& root);

    // Layout stage: size canvases to the screen, ask watchers for unnoticed changes, rebuild.
    void runStage(FrameStage stage, Engine& engine) override;

    bool rebuilding() const { return rebuilding_; }
    std::size_t pendingRoots() const { return roots_.size(); }
    // Roots rebuilt since the start, forced rebuilds included; for tests and benchmarks.
    std::uint64_t rebuildCount() const { return rebuildCount_; }

    // The four passes on `root`, without the bookkeeping of the service.
    static void performLayout(RectTransform& root);

private:
    void pollWatchers();

    Engine& engine_;
    std::vector<Handle<RectTransform>> roots_;
    struct Watcher {
        Component* component;
        ILayoutWatcher* watcher;
    };
    std::vector<Watcher> watchers_;
    std::unordered_map<const Component*, std::size_t> watcherSlots_;  // index into watchers_
    std::uint64_t polledChangeCount_ = 0;  // the UI's change count when the watchers were last asked in full
    struct Ordered {
        int depth;
        std::size_t marked;  // position among the marks
        RectTransform* rect;
    };
    std::vector<Ordered> order_;
    bool rebuilding_ = false;
    std::uint64_t rebuildCount_ = 0;
};

// Brings the layout of `root`'s tree up to date at once (screens measure right after changing
// texts). Works without the service too.
void forceRebuildLayoutImmediate(RectTransform& root);

}  // namespace engine::ui
