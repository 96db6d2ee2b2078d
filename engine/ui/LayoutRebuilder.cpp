#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/ILayoutWatcher.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {
namespace {

bool hasEnabledGroup(const RectTransform& rect) {
    if (!rect.node().activeInHierarchy()) return false;
    for (const auto& c : rect.parts().controllers)
        if (c.group && c.component->enabled()) return true;
    return false;
}

bool hasEnabledController(const RectTransform& rect) {
    for (const auto& c : rect.parts().controllers)
        if (c.component->enabled()) return true;
    return false;
}

// The node's own part of the inputs pass, with its children's inputs taken as they are.
void calculateSelf(RectTransform& rect, int axis) {
    if (!rect.node().activeInHierarchy()) return;
    const UiParts& parts = rect.parts();
    // The group's list of children is the toolkit's bookkeeping, fresh before any group code runs.
    if (axis == 0 && parts.layoutGroup && parts.layoutGroup->enabled()) parts.layoutGroup->collectChildren();
    // Components may be added while layout runs (a layout's own helper); read the list afresh.
    for (std::size_t i = 0; i < rect.parts().elements.size(); ++i) {
        const auto& e = rect.parts().elements[i];
        if (!e.component->enabled()) continue;
        if (axis == 0)
            e.element->calculateLayoutInputHorizontal();
        else
            e.element->calculateLayoutInputVertical();
    }
}

// The inputs pass over a tree: children before their parent.
void calculate(RectTransform& rect, int axis) {
    if (!rect.node().activeInHierarchy()) return;
    bool anyElement = false;
    for (const auto& e : rect.parts().elements)
        if (e.component->enabled()) anyElement = true;
    if (!anyElement && !hasEnabledGroup(rect)) return;
    for (const auto& child : rect.node().children())
        if (auto* childRect = RectTransform::of(*child)) calculate(*childRect, axis);
    calculateSelf(rect, axis);
}

// The node's own part of the placement pass: its controllers place it and its children.
void controlSelf(RectTransform& rect, int axis) {
    for (std::size_t i = 0; i < rect.parts().controllers.size(); ++i) {
        const auto& c = rect.parts().controllers[i];
        if (!c.component->enabled()) continue;
        if (axis == 0)
            c.controller->setLayoutHorizontal();
        else
            c.controller->setLayoutVertical();
    }
    if (axis == 1)
        if (LayoutGroup* group = rect.parts().layoutGroup; group && group->enabled()) group->notePlaced();
}

// The placement pass over a tree: parents before their children.
void control(RectTransform& rect, int axis) {
    if (!rect.node().activeInHierarchy() || !hasEnabledController(rect)) return;
    controlSelf(rect, axis);
    for (const auto& child : rect.node().children())
        if (auto* childRect = RectTransform::of(*child)) control(*childRect, axis);
}

}  // namespace

void LayoutRebuilder::markLayoutForRebuild(RectTransform& rect) {
    if (auto* rebuilder = rect.engine().findService<LayoutRebuilder>()) rebuilder->mark(rect);
}

void LayoutRebuilder::mark(RectTransform& rect) {
    if (rebuilding_) return;
    // The nearest group around the change is laid out first; it reaches further up only as far
    // as sizes change (see layoutFrom), so one changed text does not lay out a whole list.
    RectTransform* root = &rect;
    if (RectTransform* parent = rect.parentRect(); parent && hasEnabledGroup(*parent))
        root = parent;
    else if (!hasEnabledController(rect))
        return;
    // A flag on the root rather than a search of the roots: a screen marks every row it fills.
    if (root->markedForLayout_) return;
    root->markedForLayout_ = true;
    roots_.push_back(root->handle<RectTransform>());
}

namespace {

using AxisInputs = LayoutRebuilder::AxisInputs;

AxisInputs inputsOf(const RectTransform& rect, int axis) {
    return {LayoutUtility::minSize(rect, axis), LayoutUtility::preferredSize(rect, axis),
            LayoutUtility::flexibleSize(rect, axis)};
}

}  // namespace

void LayoutRebuilder::placeAlongPath(std::size_t top, int axis) {
    // From the top of the path down to the marked group: each places its children; the one on
    // the path and any whose size the placement changed need their own trees placed. A child made
    // wider or narrower is noted: its texts may wrap anew, which the heights pass takes up.
    for (std::size_t j = top; j > 0; --j) {
        RectTransform& node = *path_[j];
        const RectTransform* next = path_[j - 1];
        sizes_.clear();
        for (const auto& child : node.node().children())
            if (auto* r = RectTransform::of(*child)) sizes_.push_back(r->size());
        if (node.node().activeInHierarchy() && hasEnabledController(node)) controlSelf(node, axis);
        std::size_t i = 0;
        for (const auto& child : node.node().children()) {
            auto* r = RectTransform::of(*child);
            if (!r) continue;
            const Vector2 before = sizes_[i++];
            if (r == next) continue;
            const bool resized = r->size().x != before.x || r->size().y != before.y;
            const bool rewrapped = axis == 1 && std::any_of(resized_.begin(), resized_.end(),
                                                            [r](const Resized& x) { return x.rect == r; });
            if (!resized && !rewrapped) continue;
            control(*r, axis);
            if (axis == 0 && r->size().x != before.x) resized_.push_back({r, j, inputsOf(*r, 1)});
        }
    }
    control(*path_[0], axis);
}

void LayoutRebuilder::layoutFrom(RectTransform& start) {
    // The path from the marked group up through the groups that hold it. Each is laid out inside
    // the rectangle it has; its parent group would give it another one only if its layout inputs
    // changed, so the inputs pass goes up only as far as inputs change, and the placement pass
    // comes down again along the path.
    path_.clear();
    path_.push_back(&start);
    for (RectTransform* r = &start; LayoutUtility::takesPartInLayout(*r);) {
        RectTransform* parent = r->parentRect();
        if (!parent || !hasEnabledGroup(*parent)) break;
        path_.push_back(parent);
        r = parent;
    }
    if (path_.size() == 1) {
        performLayout(start);
        start.laidOutInStage_ = stage_;
        return;
    }
    before_.clear();
    for (RectTransform* r : path_) before_.push_back({inputsOf(*r, 0), inputsOf(*r, 1)});
    resized_.clear();

    // Widths.
    calculate(start, 0);
    std::size_t top = 0;
    while (top + 1 < path_.size() && !(inputsOf(*path_[top], 0) == before_[top].width)) calculateSelf(*path_[++top], 0);
    placeAlongPath(top, 0);

    // Heights: the marked group's tree, the children whose width changed, and up the path as far
    // as either changed a group's inputs.
    calculate(start, 1);
    for (Resized& r : resized_) calculate(*r.rect, 1);
    std::size_t topHeight = 0;
    bool belowChanged = !(inputsOf(*path_[0], 1) == before_[0].height);
    for (std::size_t j = 1; j < path_.size(); ++j) {
        bool childChanged = belowChanged;
        for (const Resized& r : resized_)
            if (r.level == j && !(inputsOf(*r.rect, 1) == r.heightBefore)) childChanged = true;
        belowChanged = false;
        if (!childChanged) continue;
        calculateSelf(*path_[j], 1);
        topHeight = j;
        belowChanged = !(inputsOf(*path_[j], 1) == before_[j].height);
    }
    placeAlongPath(topHeight, 1);
    // Children re-wrapped under a group the heights pass did not reach still place their own trees.
    for (const Resized& r : resized_)
        if (r.level > topHeight) control(*r.rect, 1);
    start.laidOutInStage_ = stage_;
}

void LayoutRebuilder::performLayout(RectTransform& root) {
    calculate(root, 0);
    control(root, 0);
    calculate(root, 1);
    control(root, 1);
}

void LayoutRebuilder::rebuildNow(RectTransform& root) {
    bool outer = !rebuilding_;
    rebuilding_ = true;
    performLayout(root);
    ++rebuildCount_;
    if (outer) rebuilding_ = false;
}

void LayoutRebuilder::addWatcher(Component& component, ILayoutWatcher& watcher) {
    if (!watcherSlots_.emplace(&component, watchers_.size()).second) return;
    watchers_.push_back({&component, &watcher});
}

void LayoutRebuilder::removeWatcher(Component& component) {
    auto it = watcherSlots_.find(&component);
    if (it == watcherSlots_.end()) return;
    const std::size_t slot = it->second;
    watcherSlots_.erase(it);
    if (slot + 1 != watchers_.size()) {
        watchers_[slot] = watchers_.back();
        watcherSlots_[watchers_[slot].component] = slot;
    }
    watchers_.pop_back();
}

void LayoutRebuilder::pollWatchers() {
    auto* ui = UiSystem::find(engine_);
    std::uint64_t changes = ui ? ui->changeCount() : 0;
    bool full = !ui || changes != polledChangeCount_;
    polledChangeCount_ = changes;
    bool any = false;
    for (const auto& w : watchers_) {
        if (!w.component->isActiveAndEnabled()) continue;
        if (!(full ? w.watcher->layoutInputsChanged() : w.watcher->childrenMoved())) continue;
        if (auto* rect = RectTransform::of(w.component->node())) mark(*rect);
        any = true;
    }
    // A watcher sees what nobody announced (children reordered or moved), which may change the
    // drawing order even where no rectangle moves.
    if (any) UiSystem::noteVisibleChange(engine_);
}

void LayoutRebuilder::runStage(FrameStage stage, Engine& engine) {
    if (stage != FrameStage::Layout) return;
    if (auto* ui = UiSystem::find(engine)) ui->refreshCanvasSizes();
    pollWatchers();
    if (roots_.empty()) return;

    order_.clear();
    for (const auto& h : roots_) {
        RectTransform* rect = h.get();
        if (!rect) continue;
        rect->markedForLayout_ = false;
        if (!rect->node().activeInHierarchy() || rect->node().destroyPending()) continue;
        int depth = 0;
        for (const Node* n = rect->node().parent(); n; n = n->parent()) ++depth;
        order_.push_back({depth, order_.size(), rect});
    }
    // Outer roots first: their placement gives the inner ones their size. Roots of one depth
    // keep the order they were marked in (std::sort, unlike stable_sort, allocates nothing).
    std::sort(order_.begin(), order_.end(), [](const Ordered& a, const Ordered& b) {
        return a.depth != b.depth ? a.depth < b.depth : a.marked < b.marked;
    });
    roots_.clear();
    rebuilding_ = true;
    ++stage_;
    for (const auto& o : order_) {
        // A tree laid out whole in this stage already covers the marks inside it.
        bool covered = false;
        for (const RectTransform* r = o.rect; r && !covered; r = r->parentRect())
            covered = r->laidOutInStage_ == stage_;
        if (covered) continue;
        layoutFrom(*o.rect);
        ++rebuildCount_;
    }
    rebuilding_ = false;
    order_.clear();
}

void forceRebuildLayoutImmediate(RectTransform& root) {
    if (auto* rebuilder = root.engine().findService<LayoutRebuilder>())
        rebuilder->rebuildNow(root);
    else
        LayoutRebuilder::performLayout(root);
}

}  // namespace engine::ui
