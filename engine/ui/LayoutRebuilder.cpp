#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/ILayoutWatcher.h"
#include "engine/ui/LayoutGroup.h"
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

void calculate(RectTransform& rect, int axis) {
    if (!rect.node().activeInHierarchy()) return;
    const UiParts& parts = rect.parts();
    bool anyElement = false;
    for (const auto& e : parts.elements)
        if (e.component->enabled()) anyElement = true;
    if (!anyElement && !hasEnabledGroup(rect)) return;
    for (const auto& child : rect.node().children())
        if (auto* childRect = RectTransform::of(*child)) calculate(*childRect, axis);
    // The group's list of children is the toolkit's bookkeeping, fresh before any group code runs.
    if (axis == 0 && parts.layoutGroup && parts.layoutGroup->enabled()) parts.layoutGroup->collectChildren();
    // Components may be added while layout runs (a layout's own helper); read the list afresh.
    for (std::size_t i = 0; i < rect.parts().elements.size(); ++i) {
        const auto& e = rect.parts().elements[i];
        if (!e.component->enabled()) continue;
        if (axis == 0) e.element->calculateLayoutInputHorizontal();
        else e.element->calculateLayoutInputVertical();
    }
}

void control(RectTransform& rect, int axis) {
    if (!rect.node().activeInHierarchy()) return;
    if (!hasEnabledController(rect)) return;
    for (std::size_t i = 0; i < rect.parts().controllers.size(); ++i) {
        const auto& c = rect.parts().controllers[i];
        if (!c.component->enabled()) continue;
        if (axis == 0) c.controller->setLayoutHorizontal();
        else c.controller->setLayoutVertical();
    }
    if (axis == 1)
        if (LayoutGroup* group = rect.parts().layoutGroup; group && group->enabled()) group->notePlaced();
    for (const auto& child : rect.node().children())
        if (auto* childRect = RectTransform::of(*child)) control(*childRect, axis);
}

}  // namespace

void LayoutRebuilder::markLayoutForRebuild(RectTransform& rect) {
    if (auto* rebuilder = rect.engine().findService<LayoutRebuilder>()) rebuilder->mark(rect);
}

void LayoutRebuilder::mark(RectTransform& rect) {
    if (rebuilding_) return;
    RectTransform* root = &rect;
    while (RectTransform* parent = root->parentRect()) {
        if (!hasEnabledGroup(*parent)) break;
        root = parent;
    }
    if (root == &rect && !hasEnabledController(rect)) return;
    // A flag on the root rather than a search of the roots: a screen marks every row it fills.
    if (root->markedForLayout_) return;
    root->markedForLayout_ = true;
    roots_.push_back(root->handle<RectTransform>());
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
    for (const auto& o : order_) {
        performLayout(*o.rect);
        ++rebuildCount_;
    }
    rebuilding_ = false;
    order_.clear();
}

void forceRebuildLayoutImmediate(RectTransform& root) {
    if (auto* rebuilder = root.engine().findService<LayoutRebuilder>()) rebuilder->rebuildNow(root);
    else LayoutRebuilder::performLayout(root);
}

}  // namespace engine::ui
