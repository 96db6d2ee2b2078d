// The copy scope of a template copy: while it is open, every handle that is constructed or
// assigned on this thread is recorded, so that after all components of the copy exist the
// handles that pointed into the template can be turned to the copy's objects. It exists only for
// the duration of one Engine::instantiate; outside a copy no handle is recorded.
#pragma once

#include <unordered_map>
#include <unordered_set>

namespace engine {

class HandleBase;
class Object;

class CloneScope {
public:
    CloneScope();
    ~CloneScope();
    CloneScope(const CloneScope&) = delete;
    CloneScope& operator=(const CloneScope&) = delete;

    // The scope open on this thread, or null outside a copy.
    static CloneScope* current();

    void record(HandleBase* handle) { handles_.insert(handle); }
    void forget(HandleBase* handle) { handles_.erase(handle); }

    // Points every recorded handle whose target is a key of `copies` at the mapped object.
    void remap(const std::unordered_map<const Object*, Object*>& copies);

private:
    std::unordered_set<HandleBase*> handles_;
    CloneScope* previous_;
};

}  // namespace engine
