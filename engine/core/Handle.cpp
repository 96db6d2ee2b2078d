/*
 * Tells the current CloneScope, if there is one, the address of each handle that is copied, moved
 * or assigned. The destructor withdraws that address, so the scope is not left with a dead handle.
 */
#include "engine/core/Handle.h"

#include "engine/core/CloneScope.h"

namespace engine {
namespace {
void recordInCopy(HandleBase* handle) {
    if (CloneScope* scope = CloneScope::current()) scope->record(handle);
}
}  // namespace

HandleBase::HandleBase(const HandleBase& other) : token_(other.token_) { recordInCopy(this); }

// Recorded like a copy, since the handle now lives at a new address.
HandleBase::HandleBase(HandleBase&& other) noexcept : token_(std::move(other.token_)) { recordInCopy(this); }

HandleBase& HandleBase::operator=(const HandleBase& other) {
    token_ = other.token_;
    recordInCopy(this);
    return *this;
}

HandleBase& HandleBase::operator=(HandleBase&& other) noexcept {
    token_ = std::move(other.token_);
    recordInCopy(this);
    return *this;
}

HandleBase::~HandleBase() {
    if (CloneScope* scope = CloneScope::current()) scope->forget(this);
}

}  // namespace engine
