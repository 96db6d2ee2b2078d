// Components: the behaviour attached to a node. Screens, widgets and services are components.
//
// Lifecycle, in order: awake (once, when the node is first active in the hierarchy, or during a
// template copy), enabled (each time it becomes enabled and active), start (once, before its first
// update), update (every frame while enabled and active), disabled, destroyed. Focus changes are
// told to every active component.
//
// Orders:
// - awake and onEnable come together per component (awake, then onEnable if enabled), parents
//   before children, each node's components in the order they were added. While a scene is being
//   built they wait until the builder has finished; a template copy gets them when the whole copy
//   exists and its handles point into it.
// - Deactivating a node: onDisable parent first, then its children in order; the routines of
//   every component that went inactive end. Timed calls go on.
// - Destroy (deferred to the Destroy stage): onDisable for the whole subtree, children before
//   parents, then onDestroy in the same order (only for components that woke); then the subtree
//   is freed and handles to it read empty.
#pragma once

#include <coroutine>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Node;
class Engine;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    ~Component() override;

    Node& node() const { return *node_; }
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and its node active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Makes an independent copy for a template copy; components that can be copied say so with
    // ComponentOf<Derived>, which implements this through the copy constructor.
    virtual std::unique_ptr<Component> clone() const = 0;

    // Step-wise routines. A routine runs at once up to its first wait; it is resumed by the frame
    // loop. Routines end when the component is destroyed, when its node becomes inactive, or
    // when stopped.
    // On an inactive node nothing starts: an error is logged and 0 returned. A routine that ends
    // with an exception logs it as an error.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    // Timed calls owned by this component. Calls due at the same moment run in the order they
    // were scheduled. `name` is free text for logs and cancelling by name. The delay counts from
    // this frame's time; a call scheduled from inside a call runs in a later frame at the
    // earliest. Timed calls go on while the node is inactive and end with the component.
    void invoke(std::string name, double delaySeconds, std::function<void()> action);
    void invokeRepeating(std::string name, double delaySeconds, double periodSeconds, std::function<void()> action);
    void cancelInvoke(std::string_view name);
    // Drops every pending call of this component, including those already due this frame.
    void cancelAllInvokes();
    bool isInvoking(std::string_view name) const;

    template <class T>
    Handle<T> handle() const {
        return Handle<T>(lifeToken());
    }

protected:
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    // Components that override update are updated every frame; the base version is never
    // called by an override (it tells the frame loop that this component needs no update).
    virtual void update();
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationFocus(bool /*hasFocus*/) {}

private:
    friend class Node;
    friend class SceneTree;
    friend class LifecycleDriver;
    friend class Engine;

    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable delivered and not yet matched by onDisable
    bool destroyed_ = false;
    bool updates_ = true;                                    // false once the base update() has run
    std::size_t updateSlot_ = static_cast<std::size_t>(-1);  // place in SceneTree's update list
};

// Implements clone() through the derived class's copy constructor.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace engine
