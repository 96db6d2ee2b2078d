/*
 * Connects a component to its node's engine: routines and timed calls go to the engine's
 * schedulers with the component as owner, and a changed enabled flag becomes a lifecycle call when
 * the node is live. engine() goes through node_, which is null until the component is attached, so
 * apart from the members that test it first, the forwarding methods need an attached component.
 */
#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/Log.h"

#include "engine/core/Engine.h"
#include "engine/core/LifecycleDriver.h"
#include "engine/core/Node.h"

namespace engine {

// A copy starts a life of its own: not attached, not awake, with the original's enabled flag.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() = default;

Engine& Component::engine() const { return node_->engine(); }

void Component::update() { updates_ = false; }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Only the flag is stored for a component off the tree, on an inactive node or in a scene
    // still being built; this change then makes no lifecycle call.
    if (!node_ || !node_->activeInHierarchy() || node_->engine().scenes().building()) return;
    if (enabled)
        LifecycleDriver::activate(*this);
    else
        LifecycleDriver::disable(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && node_ && node_->activeInHierarchy(); }

RoutineId Component::startRoutine(Routine routine) { return engine().routines().start(*this, std::move(routine)); }

void Component::stopRoutine(RoutineId id) { engine().routines().stop(id); }

void Component::stopAllRoutines() { engine().routines().stopAll(*this); }

void Component::invoke(std::string name, double delaySeconds, std::function<void()> action) {
    if (destroyed_) return;
    Engine& e = engine();
    // A negative delay counts as zero: at time 10, a delay of -2 is due at 10. The period of 0
    // means the call runs once.
    e.timedCalls().schedule(*this, std::move(name), e.time().time() + std::max(0.0, delaySeconds), 0,
                            std::move(action));
}

void Component::invokeRepeating(std::string name, double delaySeconds, double periodSeconds,
                                std::function<void()> action) {
    if (destroyed_) return;
    if (periodSeconds <= 0) {
        Log::error("invokeRepeating \"" + name + "\" needs a period above 0; it runs once");
        periodSeconds = 0;
    }
    Engine& e = engine();
    e.timedCalls().schedule(*this, std::move(name), e.time().time() + std::max(0.0, delaySeconds), periodSeconds,
                            std::move(action));
}

void Component::cancelInvoke(std::string_view name) { engine().timedCalls().cancel(*this, name); }

void Component::cancelAllInvokes() { engine().timedCalls().cancelAll(*this); }

// The node test lets an unattached component answer false without reaching for an engine.
bool Component::isInvoking(std::string_view name) const { return node_ && engine().timedCalls().pending(*this, name); }

}  // namespace engine
