#include "engine/platform/MainThreadQueue.h"

#include <memory>

#include "engine/core/MainThreadWake.h"

namespace engine {

namespace {

// addService needs a public constructor; the queue is only ever made here.
struct QueueSeat final : Service {
    std::unique_ptr<MainThreadQueue> queue;
};

}  // namespace

MainThreadQueue& MainThreadQueue::of(Engine& engine) {
    auto* seat = engine.findService<QueueSeat>();
    if (!seat) seat = &engine.addService<QueueSeat>();
    if (!seat->queue) {
        seat->queue.reset(new MainThreadQueue(engine));
        engine.addSystem(FrameStage::Routines, *seat->queue);
    }
    return *seat->queue;
}

MainThreadQueue::~MainThreadQueue() { engine_.removeSystem(*this); }

void MainThreadQueue::post(std::function<void()> action) {
    if (!action) return;
    {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(action));
    }
    // The main thread may be resting with nothing else to do.
    wakeMainThread();
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

void MainThreadQueue::runStage(FrameStage stage, Engine& engine) {
    if (stage != FrameStage::Routines) return;
    {
        std::lock_guard lock(mutex_);
        if (pending_.empty()) return;
        running_.swap(pending_);
    }
    // An action may post again; that runs in the next frame.
    for (auto& action : running_) action();
    running_.clear();
    std::lock_guard lock(mutex_);
    if (!pending_.empty()) engine.requestFrameIn(0);
}

}  // namespace engine
