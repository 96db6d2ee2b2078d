#include "engine/core/CloneScope.h"

#include "engine/core/Handle.h"

namespace engine {
namespace {
// Only non-null while a copy is running on this thread; nested copies (a component's copy
// constructor that instantiates) stack their scopes.
thread_local CloneScope* openScope = nullptr;
}  // namespace

CloneScope::CloneScope() : previous_(openScope) { openScope = this; }

CloneScope::~CloneScope() { openScope = previous_; }

CloneScope* CloneScope::current() { return openScope; }

void CloneScope::remap(const std::unordered_map<const Object*, Object*>& copies) {
    for (HandleBase* handle : handles_) {
        Object* target = handle->raw();
        if (!target) continue;
        auto it = copies.find(target);
        if (it != copies.end()) handle->retarget(it->second->lifeToken());
    }
}

}  // namespace engine
