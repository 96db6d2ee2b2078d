// The machinery behind Routine: the coroutine promise and the awaiters of the four waits and of
// a nested routine. Included by Routine.h; routines themselves only use the names in Routine.h.
//
// The outermost routine's promise (the root) holds what the routine is waiting for and which
// coroutine of the nested chain is the innermost one (the leaf); the frame loop resumes the leaf.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// Where the frame loop stands, as the waits need it: set by the routine runner.
struct RoutineClock {
    double time = 0;
    std::uint64_t frame = 0;
    std::uint64_t pass = 0;  // counts resumption passes (routine stage and end-of-frame stage)
};

enum class RoutineWait { None, Seconds, EndOfFrame, NextFrame, Until };

struct Routine::promise_type {
    promise_type* root = this;
    handle_type parent;
    handle_type leaf = handle_type::from_promise(*this);
    const RoutineClock* clock = nullptr;

    // Wait state; meaningful in the root only.
    RoutineWait wait = RoutineWait::None;
    double resumeAt = 0;
    std::uint64_t waitFrame = 0;
    std::uint64_t waitPass = 0;
    std::function<bool()> condition;

    std::exception_ptr exception;

    Routine get_return_object() { return Routine(handle_type::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }

    // A nested routine hands control back to the routine that awaited it.
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(handle_type self) noexcept {
            promise_type& p = self.promise();
            if (p.parent) {
                p.root->leaf = p.parent;
                return p.parent;
            }
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }

    void beginWait(RoutineWait kind) {
        promise_type& r = *root;
        r.wait = kind;
        r.waitFrame = r.clock ? r.clock->frame : 0;
        r.waitPass = r.clock ? r.clock->pass : 0;
    }

    struct WaitAwaiter {
        bool await_ready() noexcept { return false; }
        void await_suspend(handle_type) noexcept {}
        void await_resume() noexcept {}
    };

    WaitAwaiter await_transform(WaitSeconds w) {
        beginWait(RoutineWait::Seconds);
        root->resumeAt = (root->clock ? root->clock->time : 0) + w.seconds;
        return {};
    }
    WaitAwaiter await_transform(WaitEndOfFrame) {
        beginWait(RoutineWait::EndOfFrame);
        return {};
    }
    WaitAwaiter await_transform(NextFrame) {
        beginWait(RoutineWait::NextFrame);
        return {};
    }
    WaitAwaiter await_transform(WaitUntil w) {
        beginWait(RoutineWait::Until);
        root->condition = std::move(w.condition);
        return {};
    }

    // Runs the nested routine at once up to its first wait; the awaiting routine continues when
    // it has ended. An exception that ends the nested routine is thrown on in the awaiting one.
    struct NestedAwaiter {
        Routine child;
        bool await_ready() noexcept { return !child.valid(); }
        std::coroutine_handle<> await_suspend(handle_type awaiting) noexcept {
            promise_type& c = child.handle().promise();
            promise_type& r = *awaiting.promise().root;
            c.root = &r;
            c.parent = awaiting;
            c.clock = r.clock;
            r.leaf = child.handle();
            r.wait = RoutineWait::None;
            return child.handle();
        }
        void await_resume() {
            if (child.valid() && child.handle().promise().exception)
                std::rethrow_exception(child.handle().promise().exception);
        }
    };
    NestedAwaiter await_transform(Routine&& nested) { return NestedAwaiter{std::move(nested)}; }
};

}  // namespace engine
