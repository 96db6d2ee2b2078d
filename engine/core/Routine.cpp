/*
 * A Routine is the sole owner of its coroutine frame: moving empties the source, and assignment or
 * destruction frees it.
 */
#include "engine/core/Routine.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool Routine::done() const { return handle_ && handle_.done(); }

}  // namespace engine
