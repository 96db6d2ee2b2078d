// One running animation of a value on a target object, owned by the TweenManager; callers keep
// a Handle<Tween>, which reads as empty once the tween has ended.
//
// A tween ends when it reaches its duration (the value is then exactly the end value and
// onComplete runs), when it is killed, or — silently, touching nothing — when its target has
// been destroyed.
#pragma once

#include <functional>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

class TweenManager;

class Tween : public Object {
public:
    // Gets the eased progress (0 at the start, exactly 1 at the end; beyond 0..1 for
    // overshooting eases) and writes the value for it.
    using Apply = std::function<void(float easedProgress)>;

    Tween(TweenManager& manager, HandleBase target, double startTime, double duration, Ease ease, Apply apply);
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    const HandleBase& target() const { return target_; }
    double duration() const { return duration_; }
    Ease ease() const { return ease_; }
    // Seconds since the tween was made, as of its last step.
    double elapsed() const { return elapsed_; }
    bool isActive() const { return !finished_; }

    // Runs once when the end value has been written (not when killed without completing, nor
    // when the target went away). Returns the tween for chaining.
    Tween& onComplete(std::function<void()> action);

    // Ends the tween now. With `complete`, the end value is written first and onComplete runs,
    // as if the duration had passed.
    void kill(bool complete = false);

private:
    friend class TweenManager;

    // Advances to frame time `now`; false once the tween has ended.
    bool step(double now);
    void finish(bool writeEnd);

    TweenManager& manager_;
    HandleBase target_;
    double startTime_;
    double duration_;
    Ease ease_;
    Apply apply_;
    std::function<void()> onComplete_;
    double elapsed_ = 0;
    bool finished_ = false;
};

}  // namespace engine
