// Step-wise routines as C++20 coroutines. A routine is a function returning Routine that waits
// with co_await:
//
//   Routine Fader::fadeIn() {
//       co_await WaitSeconds{0.5};
//       co_await WaitEndOfFrame{};
//       co_await NextFrame{};
//       co_await WaitUntil{[this] { return ready_; }};
//       co_await otherRoutine();      // runs a nested routine to its end
//   }
//
// Routines are started by a component (Component::startRoutine) and resumed by the frame loop.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

using RoutineId = std::uint64_t;

// Resumes after this many seconds of (virtual or real) frame time have passed.
struct WaitSeconds {
    double seconds = 0;
};
// Resumes after the frame has been drawn, before deferred destroys.
struct WaitEndOfFrame {};
// Resumes in the next frame's routine stage.
struct NextFrame {};
// Resumes in the first routine stage in which the condition holds (checked once per frame).
struct WaitUntil {
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type;
    using handle_type = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(handle_type handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const;
    handle_type release() { return std::exchange(handle_, {}); }
    handle_type handle() const { return handle_; }

private:
    handle_type handle_;
};

}  // namespace engine

#include "engine/core/RoutinePromise.h"
