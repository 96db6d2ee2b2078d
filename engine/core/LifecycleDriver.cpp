/*
 * Takes components from waking to destruction, with awoken_, enabledCalled_, started_ and
 * destroyed_ recording what each has been told. activate wakes and then enables; refreshActive
 * leads to it, or to disable, when a node's state flips; destroySubtree disables the whole subtree
 * before the first onDestroy. Each flag changes before the call it stands for, so a callback that
 * leads back here does not get the same call twice.
 */
#include "engine/core/LifecycleDriver.h"

#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/SceneTree.h"

namespace engine {

void LifecycleDriver::activate(Component& c) {
    if (c.destroyed_ || !c.node_ || !c.node_->activeInHierarchy_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        // Registered before awake runs, so a component that awake wakes in turn comes after this
        // one in the update order.
        c.node_->engine().scenes().registerUpdate(c);
        c.awake();
        // awake may have switched the node or the component off.
        if (c.destroyed_ || !c.node_->activeInHierarchy_) return;
    }
    if (c.enabled_) enable(c);
}

void LifecycleDriver::enable(Component& c) {
    if (c.enabledCalled_ || !c.enabled_ || !c.awoken_ || c.destroyed_) return;
    c.enabledCalled_ = true;
    c.onEnable();
}

void LifecycleDriver::disable(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    c.onDisable();
}

void LifecycleDriver::activateSubtree(Node& root) {
    if (!root.activeInHierarchy_) return;
    // By index: awake and onEnable may add components and children, which then wake themselves.
    for (std::size_t i = 0; i < root.components_.size(); ++i) activate(*root.components_[i]);
    for (std::size_t i = 0; i < root.children_.size(); ++i) activateSubtree(*root.children_[i]);
}

void LifecycleDriver::setActiveQuietly(Node& node, bool parentActive) {
    node.activeInHierarchy_ = parentActive && node.activeSelf_;
    for (auto& child : node.children_) setActiveQuietly(*child, node.activeInHierarchy_);
}

void LifecycleDriver::refreshActive(Node& node, bool parentActive) {
    const bool now = parentActive && node.activeSelf_;
    // An unchanged node ends the walk, because its children depend on its state and their own
    // flags. Switching on a node under an inactive parent therefore calls nothing.
    if (now == node.activeInHierarchy_) return;
    if (node.engine().scenes().building()) {
        setActiveQuietly(node, parentActive);
        return;
    }
    node.activeInHierarchy_ = now;
    if (now) {
        for (std::size_t i = 0; i < node.components_.size(); ++i) activate(*node.components_[i]);
    } else {
        for (std::size_t i = 0; i < node.components_.size(); ++i) {
            Component& c = *node.components_[i];
            disable(c);
            // Done after disable, and also for a component that disable had nothing to tell.
            node.engine().routines().stopAll(c);
        }
    }
    // Reads the field again instead of now, since a callback above may have switched this node in
    // the meantime.
    for (std::size_t i = 0; i < node.children_.size(); ++i) refreshActive(*node.children_[i], node.activeInHierarchy_);
}

void LifecycleDriver::start(Component& c) {
    // Set first, so a start that throws still counts as done.
    c.started_ = true;
    guarded("start of a component", [&] { c.start(); });
}

void LifecycleDriver::update(Component& c) {
    guarded("update of a component", [&] { c.update(); });
}

void LifecycleDriver::focus(Component& c, bool hasFocus) { c.onApplicationFocus(hasFocus); }

namespace {
void disableSubtree(Node& node) {
    for (std::size_t i = 0; i < node.children().size(); ++i) disableSubtree(*node.children()[i]);
    for (std::size_t i = 0; i < node.components().size(); ++i) LifecycleDriver::disable(*node.components()[i]);
}
}  // namespace

void LifecycleDriver::destroySubtree(Node& root) {
    disableSubtree(root);
    // Local to a member function, so it shares LifecycleDriver's access to nodes and components.
    struct Local {
        static void destroy(Node& node) {
            for (std::size_t i = 0; i < node.children_.size(); ++i) destroy(*node.children_[i]);
            for (std::size_t i = 0; i < node.components_.size(); ++i) {
                Component& c = *node.components_[i];
                // Skips what an earlier pass or release has marked, so onDestroy does not run
                // again.
                if (c.destroyed_) continue;
                c.destroyed_ = true;
                Engine& engine = node.engine();
                engine.routines().stopAll(c);
                engine.timedCalls().cancelAll(c);
                if (c.awoken_) c.onDestroy();
            }
        }
    };
    Local::destroy(root);
}

void LifecycleDriver::release(Component& c) {
    // The engine is reached through the node, so without one there is nothing to unhook from. No
    // lifecycle method is called here; destroySubtree does that.
    if (!c.node_) return;
    Engine& engine = c.node_->engine();
    c.destroyed_ = true;
    engine.scenes().unregisterUpdate(c);
    engine.routines().stopAll(c);
    engine.timedCalls().cancelAll(c);
}

}  // namespace engine
