#include "engine/core/MainThreadWake.h"

#include <atomic>

namespace engine {

namespace {
// The process has one main thread and one window at a time that can rest it.
std::atomic<MainThreadWaker> gWaker{nullptr};
}  // namespace

void setMainThreadWaker(MainThreadWaker waker) { gWaker.store(waker, std::memory_order_release); }

void wakeMainThread() {
    if (MainThreadWaker waker = gWaker.load(std::memory_order_acquire)) waker();
}

}  // namespace engine
