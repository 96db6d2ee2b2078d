/*
 * Keeps waiting calls in a vector ordered as a heap, with the earliest due time, then the lowest
 * sequence number, at the front. The run loop takes calls from that front, executes each one
 * outside the heap and pushes a repeating one back with its next due time. While an action
 * executes, the running fields stand in for its call, so cancel and pending can still reach it.
 */
#include "engine/core/TimedCallQueue.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/core/Guarded.h"
#include "engine/core/Log.h"

namespace engine {

TimedCallQueue::Ticks TimedCallQueue::toTicks(double seconds) {
    // Rounding to the nearest microsecond makes 0.1 + 0.2 and 0.3 both come out as 300000.
    return static_cast<Ticks>(std::llround(seconds * 1e6));
}

void TimedCallQueue::schedule(const Component& owner, std::string name, double dueTime, double period,
                              std::function<void()> action) {
    Call call;
    call.due = toTicks(dueTime);
    call.sequence = nextSequence_++;
    // A positive period under half a microsecond would round to 0 and turn a repeating call into a
    // single one, hence the minimum of one tick.
    call.period = period > 0 ? std::max<Ticks>(toTicks(period), 1) : 0;
    call.owner = &owner;
    call.name = std::move(name);
    call.action = std::move(action);
    calls_.push_back(std::move(call));
    std::push_heap(calls_.begin(), calls_.end(), Later{});
}

bool TimedCallQueue::nextDue(double& dueTime) const {
    if (calls_.empty()) return false;
    dueTime = double(calls_.front().due) / 1e6;
    return true;
}

void TimedCallQueue::cancel(const Component& owner, std::string_view name) {
    // The call being run has left the heap, so erasing cannot reach it; the flag keeps run from
    // queueing it again.
    if (runningOwner_ == &owner && runningName_ && *runningName_ == name) runningCancelled_ = true;
    auto removed = std::erase_if(calls_, [&](const Call& c) { return c.owner == &owner && c.name == name; });
    // Erasing from the middle breaks the heap order that pop_heap relies on.
    if (removed) std::make_heap(calls_.begin(), calls_.end(), Later{});
}

void TimedCallQueue::cancelAll(const Component& owner) {
    if (runningOwner_ == &owner) runningCancelled_ = true;
    auto removed = std::erase_if(calls_, [&](const Call& c) { return c.owner == &owner; });
    if (removed) std::make_heap(calls_.begin(), calls_.end(), Later{});
}

bool TimedCallQueue::pending(const Component& owner, std::string_view name) const {
    if (runningOwner_ == &owner && runningName_ && *runningName_ == name && !runningCancelled_) return true;
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return c.owner == &owner && c.name == name; });
}

void TimedCallQueue::run(double now) {
    const Ticks nowTicks = toTicks(now);
    // Anything queued from here on gets this sequence number or a higher one, so a repeating call
    // that is far behind still runs at most once per stage.
    const std::uint64_t stageStart = nextSequence_;
    while (!calls_.empty() && calls_.front().due <= nowTicks && calls_.front().sequence < stageStart) {
        std::pop_heap(calls_.begin(), calls_.end(), Later{});
        // Moved out before it runs, because the action may schedule or cancel and thereby shift
        // the vector's elements.
        Call call = std::move(calls_.back());
        calls_.pop_back();

        runningOwner_ = call.owner;
        runningName_ = &call.name;
        runningCancelled_ = false;
        // The exception is held until the running fields are cleared, since runningName_ points
        // into the local call; a call that ends this way is not repeated.
        std::exception_ptr programmingError;
        try {
            guarded("the timed call \"" + call.name + "\"", call.action);
        } catch (...) { programmingError = std::current_exception(); }
        const bool cancelled = runningCancelled_;
        runningOwner_ = nullptr;
        runningName_ = nullptr;
        runningCancelled_ = false;
        if (programmingError) std::rethrow_exception(programmingError);

        if (call.period > 0 && !cancelled) {
            // Counted from the due time, not from now, so lateness does not add up: due at 1.0 s
            // with period 0.5 s and run at 1.2 s, it is next due at 1.5 s.
            call.due += call.period;
            call.sequence = nextSequence_++;
            calls_.push_back(std::move(call));
            std::push_heap(calls_.begin(), calls_.end(), Later{});
        }
    }
}

}  // namespace engine
