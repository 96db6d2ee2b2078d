// Components: the behaviour attached to a node. Screens, widgets and services are components.
//
// Lifecycle, in order: awake (once, when the node is first active in the hierarchy, or during a
// template copy), enabled (each time it becomes enabled and active), start (once, before its first
// update), update (every frame while enabled and active), disabled, destroyed. Focus changes are
// told to every active component.
#pragma once

#include <coroutine>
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
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    // Timed calls owned by this component. Calls due at the same moment run in the order they
    // were scheduled. `name` is free text for logs and cancelling by name.
    void invoke(std::string name, double delaySeconds, std::function<void()> action);
    void invokeRepeating(std::string name, double delaySeconds, double periodSeconds,
                         std::function<void()> action);
    void cancelInvoke(std::string_view name);
    // Drops every pending call of this component, including those already due this frame.
    void cancelAllInvokes();
    bool isInvoking(std::string_view name) const;

    template <class T>
    Handle<T> handle() const { return Handle<T>(lifeToken()); }

protected:
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onApplicationFocus(bool /*hasFocus*/) {}

private:
    friend class Node;
    friend class SceneTree;
    friend class LifecycleDriver;

    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;   // onEnable delivered and not yet matched by onDisable
    bool destroyed_ = false;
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

} // namespace engine
