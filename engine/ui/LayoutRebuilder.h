// Runs layout in the Layout stage for the roots marked dirty since the last frame, and on demand.
//
// A rebuild of a root walks its tree in four passes: horizontal inputs bottom-up (children before
// parents), horizontal placement top-down (self controllers, then groups), then the same two for
// the vertical axis, so heights can depend on the widths just given. Only branches that hold layout
// components are walked; a controller deeper down under a plain node is a root of its own.
//
// Marking a node marks the layout group it sits in (or the node itself when it controls layout and
// sits in none); a node that neither controls layout nor sits in a group marks nothing. The Layout
// stage lays a marked group out within its rectangle and goes up to the enclosing group only when
// the marked one's layout sizes changed, so a change costs what it moves. Marks made while a
// rebuild runs are ignored: they are the rebuild's own doing.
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

    // A node's layout sizes on one axis, as its parent group reads them.
    struct AxisInputs {
        float min, preferred, flexible;
        friend bool operator==(const AxisInputs&, const AxisInputs&) = default;
    };

private:
    void pollWatchers();
    void layoutFrom(RectTransform& start);
    void placeAlongPath(std::size_t top, int axis);

    struct PathInputs {
        AxisInputs width, height;
    };
    // Scratch of layoutFrom, kept so that a layout allocates nothing once warm.
    std::vector<RectTransform*> path_;
    std::vector<PathInputs> before_;
    std::vector<Vector2> sizes_;
    struct Resized {
        RectTransform* rect;
        std::size_t level;  // its parent is path_[level]
        AxisInputs heightBefore;
    };
    std::vector<Resized> resized_;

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
    std::uint64_t stage_ = 0;  // Layout stages run, so a tree laid out in this one is known
};

// Brings the layout of `root`'s tree up to date at once (screens measure right after changing
// texts). Works without the service too.
void forceRebuildLayoutImmediate(RectTransform& root);

}  // namespace engine::ui
