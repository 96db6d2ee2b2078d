#include "engine/tween/Tween.h"

#include <algorithm>
#include <stdexcept>

#include "engine/tween/TweenManager.h"

namespace engine {

namespace {

// Frame times are running sums; a tween due exactly on a frame ends on that frame.
constexpr double kEndSlack = 1e-9;

}  // namespace

Tween::Tween(TweenManager& manager, HandleBase target, double startTime, double duration, Ease ease, Apply apply)
    : manager_(manager),
      target_(std::move(target)),
      startTime_(startTime),
      duration_(std::max(0.0, duration)),
      ease_(ease),
      apply_(std::move(apply)) {
    if (!target_.token()) throw std::invalid_argument("Tween: a tween needs a target object");
    if (!apply_) throw std::invalid_argument("Tween: a tween needs something to apply");
}

Tween& Tween::onComplete(std::function<void()> action) {
    onComplete_ = std::move(action);
    return *this;
}

bool Tween::step(double now) {
    if (finished_) return false;
    if (target_.expired()) {
        finished_ = true;
        return false;
    }
    elapsed_ = now - startTime_;
    if (elapsed_ >= duration_ - kEndSlack) {
        finish(true);
        return false;
    }
    apply_(evaluate(ease_, static_cast<float>(elapsed_ / duration_)));
    return true;
}

void Tween::finish(bool writeEnd) {
    finished_ = true;
    if (!writeEnd || target_.expired()) return;
    apply_(1.0f);
    // The action may start new tweens or kill others; the manager allows both mid-step.
    if (auto action = std::move(onComplete_)) action();
}

void Tween::kill(bool complete) {
    if (finished_) return;
    finish(complete);
    manager_.release(*this);
}

}  // namespace engine
