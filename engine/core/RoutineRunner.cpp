/*
 * Starts routines and resumes them as their waits end. start runs a routine up to its first wait;
 * after that, resumeFrame and resumeEndOfFrame each open a new pass, ask due about the entries and
 * resume those that are ready. setClock has to come before the passes of a frame, since waits
 * compare against that clock. Stopped entries stay in the list until no loop or resumption is
 * using it, then compact removes them.
 */
#include "engine/core/RoutineRunner.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Guarded.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace engine {
namespace {
// Frame times are sums of steps; a wait of exactly N steps must not miss its frame by rounding.
constexpr double kTimeSlack = 1e-9;
}  // namespace

RoutineRunner::~RoutineRunner() {
    for (auto& entry : entries_)
        if (entry->handle) entry->handle.destroy();
}

RoutineId RoutineRunner::start(Component& owner, Routine routine) {
    if (!routine.valid()) return 0;
    if (!owner.node().activeInHierarchy()) {
        Log::error("a routine cannot start on the inactive node \"" + owner.node().path() + "\"");
        return 0;
    }
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->owner = &owner;
    entry->handle = routine.release();
    // Set before the first resume, because the first co_await already reads the clock to work out
    // when its wait ends.
    entry->handle.promise().clock = &clock_;
    Entry& ref = *entry;
    entries_.push_back(std::move(entry));
    // Copied out now: a routine that ends without waiting can be compacted away inside resume,
    // leaving ref dangling.
    RoutineId id = ref.id;
    resume(ref);
    return id;
}

void RoutineRunner::halt(Entry& entry) {
    if (entry.stopped) return;
    entry.stopped = true;
    dirty_ = true;
    // A routine that stops itself (or is stopped by a routine it started) is still on the stack;
    // its frame goes when it next suspends.
    if (!entry.running && entry.handle) {
        entry.handle.destroy();
        entry.handle = {};
    }
    if (iterating_ == 0 && !entry.running) compact();
}

void RoutineRunner::stop(RoutineId id) {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i]->id == id) {
            halt(*entries_[i]);
            return;
        }
}

void RoutineRunner::stopAll(const Component& owner) {
    // Holds off compact inside halt, which would shift the entries under this index loop.
    ++iterating_;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i]->owner == &owner) halt(*entries_[i]);
    --iterating_;
    if (iterating_ == 0 && dirty_) compact();
}

bool RoutineRunner::running(RoutineId id) const {
    for (const auto& entry : entries_)
        if (entry->id == id) return !entry->stopped;
    return false;
}

std::size_t RoutineRunner::count() const {
    std::size_t n = 0;
    for (const auto& entry : entries_)
        if (!entry->stopped) ++n;
    return n;
}

void RoutineRunner::setClock(double time, std::uint64_t frame) {
    clock_.time = time;
    clock_.frame = frame;
}

void RoutineRunner::finish(Entry& entry) {
    Routine::promise_type& root = entry.handle.promise();
    // A programming error goes on once the routine is cleaned up.
    std::exception_ptr programmingError;
    // An exception from a nested routine ends up here too if no awaiting routine catches it, as
    // each await throws it on towards the root.
    if (root.exception) {
        try {
            guarded("a routine", [&] { std::rethrow_exception(root.exception); });
        } catch (...) { programmingError = std::current_exception(); }
    }
    entry.handle.destroy();
    entry.handle = {};
    entry.stopped = true;
    dirty_ = true;
    if (programmingError) std::rethrow_exception(programmingError);
}

void RoutineRunner::resume(Entry& entry) {
    Routine::promise_type& root = entry.handle.promise();
    // The old wait is cleared first, so the routine is not due again until it begins another, and
    // whatever the old condition captured is released.
    root.wait = RoutineWait::None;
    root.condition = nullptr;
    entry.running = true;
    ++iterating_;
    // The leaf is the coroutine that is really suspended at a wait; the root may be waiting for a
    // nested one. When the leaf ends, its final awaiter passes control to its parent within this
    // same call.
    root.leaf.resume();
    --iterating_;
    entry.running = false;
    // Stopped while on the stack: halt left the frame alone, and now that it has suspended it can
    // be destroyed.
    if (entry.stopped) {
        if (entry.handle) {
            entry.handle.destroy();
            entry.handle = {};
        }
    } else if (entry.handle.done()) {
        finish(entry);
    }
    if (iterating_ == 0 && dirty_) compact();
}

bool RoutineRunner::due(const Routine::promise_type& root, bool endOfFrame) const {
    // Every wait lasts at least into the next resumption pass, so a routine never resumes in
    // the pass that started its wait.
    if (root.waitPass >= clock_.pass) return false;
    switch (root.wait) {
        case RoutineWait::EndOfFrame: return endOfFrame;
        case RoutineWait::NextFrame: return !endOfFrame && clock_.frame > root.waitFrame;
        case RoutineWait::Seconds:
            // Ten steps of 0.1 add up to 0.9999999999999999, which the slack still accepts for a
            // wait until 1.0. The frame test makes even a wait of 0 seconds last until the next
            // frame.
            return !endOfFrame && clock_.frame > root.waitFrame && clock_.time + kTimeSlack >= root.resumeAt;
        case RoutineWait::Until:
            // The condition is called only once the frame has moved on; an empty one does not come
            // due.
            return !endOfFrame && clock_.frame > root.waitFrame && root.condition && root.condition();
        case RoutineWait::None: return false;
    }
    return false;
}

template <bool endOfFrame>
void RoutineRunner::resumePass() {
    // Waits record the current pass, so one begun in pass 12 can be due in pass 13 at the
    // earliest.
    ++clock_.pass;
    ++iterating_;
    // Routines started during this pass have already run to their first wait.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& entry = *entries_[i];
        if (entry.stopped || entry.running || !entry.handle) continue;
        if (due(entry.handle.promise(), endOfFrame)) resume(entry);
    }
    --iterating_;
    if (iterating_ == 0 && dirty_) compact();
}

double RoutineRunner::secondsUntilDue(double now) const {
    double soonest = std::numeric_limits<double>::infinity();
    for (const auto& entry : entries_) {
        if (entry->stopped || !entry->handle) continue;
        const Routine::promise_type& root = entry->handle.promise();
        switch (root.wait) {
            case RoutineWait::None: break;
            // A wait already over counts as 0, not as negative time: resumeAt 5.5 gives 0.5 at now
            // 5 and 0 at now 6.
            case RoutineWait::Seconds: soonest = std::min(soonest, std::max(0.0, root.resumeAt - now)); break;
            case RoutineWait::EndOfFrame:
            case RoutineWait::NextFrame:
            case RoutineWait::Until: return 0;
        }
    }
    return soonest;
}

void RoutineRunner::resumeFrame() { resumePass<false>(); }

void RoutineRunner::resumeEndOfFrame() { resumePass<true>(); }

void RoutineRunner::compact() {
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->stopped && !e->running; });
    dirty_ = false;
}

}  // namespace engine
