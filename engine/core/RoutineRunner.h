// Keeps the running routines of all components and resumes them in the routine stage and the
// end-of-frame stage of every frame. Owned by the engine; components reach it through
// Component::startRoutine and friends.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;

class RoutineRunner {
public:
    RoutineRunner() = default;
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Runs the routine at once up to its first wait; 0 if it could not start.
    RoutineId start(Component& owner, Routine routine);
    void stop(RoutineId id);
    void stopAll(const Component& owner);
    bool running(RoutineId id) const;
    std::size_t count() const;

    // Frame loop: the clock the waits measure against, then the two resumption stages.
    void setClock(double time, std::uint64_t frame);
    void resumeFrame();       // seconds, next frame, until
    void resumeEndOfFrame();  // end of frame
    // Seconds of frame time from `now` until a running routine needs a frame: 0 when one waits
    // for the next frame or polls a condition, infinity when none runs.
    double secondsUntilDue(double now) const;

private:
    struct Entry {
        RoutineId id = 0;
        const Component* owner = nullptr;
        Routine::handle_type handle;
        bool running = false;
        bool stopped = false;
    };

    void resume(Entry& entry);
    // One resumption pass over the routines whose wait is over (`due`); a template so that each
    // frame's two passes keep their own loop with the wait kind folded in.
    template <bool endOfFrame>
    void resumePass();
    void finish(Entry& entry);
    void halt(Entry& entry);
    void compact();
    bool due(const Routine::promise_type& root, bool endOfFrame) const;

    // Entries are boxed so that a routine started while others are resumed cannot move them.
    std::vector<std::unique_ptr<Entry>> entries_;
    RoutineClock clock_;
    RoutineId nextId_ = 1;
    int iterating_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
