// Timed calls of all components: actions due after a delay, once or repeatedly, run in the
// timed-call stage in due-time order and, for equal due times, in scheduling order. Owned by the
// engine; components reach it through Component::invoke and friends.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;

class TimedCallQueue {
public:
    // `period` <= 0: once.
    void schedule(const Component& owner, std::string name, double dueTime, double period,
                  std::function<void()> action);
    void cancel(const Component& owner, std::string_view name);
    void cancelAll(const Component& owner);
    bool pending(const Component& owner, std::string_view name) const;
    std::size_t size() const { return calls_.size(); }
    // When the earliest call is due, in seconds of frame time; false when none is waiting.
    bool nextDue(double& dueTime) const;

    // Runs every call due at `now` that was scheduled before this stage began; a call scheduled
    // from inside a call runs in a later stage at the earliest.
    void run(double now);

private:
    // Due times are kept in whole microseconds so that "the same moment" reached by different
    // sums of frame steps compares equal.
    using Ticks = std::int64_t;
    static Ticks toTicks(double seconds);

    struct Call {
        Ticks due = 0;
        std::uint64_t sequence = 0;
        Ticks period = 0;
        const Component* owner = nullptr;
        std::string name;
        std::function<void()> action;
    };
    // Min-heap on (due, sequence).
    struct Later {
        bool operator()(const Call& a, const Call& b) const {
            return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
        }
    };

    std::vector<Call> calls_;
    std::uint64_t nextSequence_ = 0;
    // The call being run, so that a cancel from inside it also ends its repetition.
    const Component* runningOwner_ = nullptr;
    const std::string* runningName_ = nullptr;
    bool runningCancelled_ = false;
};

}  // namespace engine
