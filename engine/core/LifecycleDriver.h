// The one place that calls the lifecycle methods of components (awake, onEnable, start, update,
// onDisable, onDestroy, onApplicationFocus) and keeps the flags that make each call happen once.
// Engine-internal: used by Node, Component, SceneTree and Engine.
#pragma once

namespace engine {

class Component;
class Node;

class LifecycleDriver {
public:
    // Awake (once) and onEnable (if enabled and not yet told), for a component whose node is
    // active in the hierarchy.
    static void activate(Component& component);
    // Awake and onEnable for every component of every active node of the subtree, parents before
    // children, each node's components in order.
    static void activateSubtree(Node& root);
    // Recomputes active-in-hierarchy below a node whose parent state or own flag changed, and
    // tells the components: enabled (parent first) or disabled (parent first) with their
    // routines stopped.
    static void refreshActive(Node& node, bool parentActive);
    // Sets active-in-hierarchy for a subtree without any call (while a scene is being built).
    static void setActiveQuietly(Node& node, bool parentActive);

    static void enable(Component& component);
    static void disable(Component& component);
    static void start(Component& component);
    static void update(Component& component);
    static void focus(Component& component, bool hasFocus);
    // onDisable for the enabled components of the subtree, then onDestroy for the awake ones,
    // children before parents; routines stopped and timed calls dropped.
    static void destroySubtree(Node& root);
    // Unhooks a component that is about to be freed from the frame loop.
    static void release(Component& component);
};

}  // namespace engine
