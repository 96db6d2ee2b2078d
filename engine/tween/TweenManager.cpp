/*
 * Turns value, position and shake animations into closures over eased progress and steps them from
 * one list, once per frame, against a single time. Callbacks may add or kill tweens during a walk,
 * so stepping_ counts the walks in progress and ended tweens stay in the list until the outermost
 * one is over. While tweens remain, each walk requests another frame.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

// Returns `to` itself at 1 because the formula can round: from 1e8 to 1, the float difference is
// -1e8 and the sum would be 0.
float lerp(float from, float to, float t) { return t == 1.0f ? to : from + (to - from) * t; }
Vector2 lerp(Vector2 from, Vector2 to, float t) { return {lerp(from.x, to.x, t), lerp(from.y, to.y, t)}; }

}  // namespace

TweenManager::TweenManager(Engine& engine, std::uint32_t seed) : engine_(engine), random_(seed) {
    engine_.addSystem(FrameStage::Tweens, *this);
}

TweenManager::~TweenManager() { engine_.removeSystem(*this); }

TweenManager& TweenManager::of(Engine& engine) {
    if (auto* manager = engine.findService<TweenManager>()) return *manager;
    return engine.addService<TweenManager>(engine);
}

Handle<Tween> TweenManager::add(std::unique_ptr<Tween> tween) {
    // Taken before the move, which leaves `tween` null.
    Handle<Tween> handle(tween->lifeToken());
    tweens_.push_back(std::move(tween));
    return handle;
}

Handle<Tween> TweenManager::custom(HandleBase target, double duration, Ease ease, Tween::Apply apply) {
    return add(
        std::make_unique<Tween>(*this, std::move(target), engine_.time().time(), duration, ease, std::move(apply)));
}

Handle<Tween> TweenManager::to(HandleBase target, std::function<float()> get, std::function<void(float)> set, float to,
                               double duration, Ease ease) {
    if (!get || !set) throw std::invalid_argument("TweenManager::to needs a getter and a setter");
    // Read once, when the tween is made, not at its first step.
    const float from = get();
    return custom(std::move(target), duration, ease,
                  [from, to, set = std::move(set)](float t) { set(lerp(from, to, t)); });
}

Handle<Tween> TweenManager::to(HandleBase target, std::function<Vector2()> get, std::function<void(Vector2)> set,
                               Vector2 to, double duration, Ease ease) {
    if (!get || !set) throw std::invalid_argument("TweenManager::to needs a getter and a setter");
    const Vector2 from = get();
    return custom(std::move(target), duration, ease,
                  [from, to, set = std::move(set)](float t) { set(lerp(from, to, t)); });
}

Handle<Tween> TweenManager::shake(HandleBase target, std::function<Vector2()> get, std::function<void(Vector2)> set,
                                  double duration, const ShakeSettings& settings, Ease ease) {
    if (!get || !set) throw std::invalid_argument("TweenManager::shake needs a getter and a setter");
    const Vector2 origin = get();
    ShakePath path(duration, settings, random_);
    const bool snapping = settings.snapping;
    return custom(std::move(target), duration, ease,
                  [origin, path = std::move(path), snapping, set = std::move(set)](float t) {
                      // Puts back the unrounded origin even when snapping: 10.5 returns as 10.5,
                      // not as 11.
                      if (t == 1.0f) {
                          set(origin);
                          return;
                      }
                      Vector2 at = origin + path.offsetAt(t);
                      if (snapping) at = {std::round(at.x), std::round(at.y)};
                      set(at);
                  });
}

int TweenManager::kill(const Object& target, bool complete) {
    int count = 0;
    // Killing may complete tweens whose actions add or kill tweens: walk a snapshot by index
    // and hold the frees until the walk is over.
    ++stepping_;
    const std::size_t n = tweens_.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The reference survives an action that adds tweens: the vector may move its pointers, but
        // not the tweens they own.
        Tween& tween = *tweens_[i];
        // A tween that an earlier action ended is not counted; one added during the walk lies past
        // n and survives, even on the same target.
        if (tween.isActive() && tween.target().raw() == &target) {
            tween.kill(complete);
            ++count;
        }
    }
    // For a kill made by an onComplete inside runStage this goes from 2 back to 1, so the sweep
    // below frees nothing and the outer walk's indices stay valid.
    --stepping_;
    sweep();
    return count;
}

void TweenManager::killAll() {
    ++stepping_;
    for (std::size_t i = 0; i < tweens_.size(); ++i)
        if (tweens_[i]->isActive()) tweens_[i]->kill(false);
    --stepping_;
    sweep();
}

// Ended tweens can still be in the list during a walk, so its size would count too many.
std::size_t TweenManager::activeCount() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->isActive(); }));
}

// Tween::kill calls this once the tween is marked finished; outside a walk the sweep destroys it,
// so kill must not touch the tween afterwards.
void TweenManager::release(Tween&) { sweep(); }

void TweenManager::sweep() {
    if (stepping_ > 0) return;
    std::erase_if(tweens_, [](const auto& t) { return !t->isActive(); });
}

void TweenManager::runStage(FrameStage stage, Engine& engine) {
    if (stage != FrameStage::Tweens) return;
    const double now = engine.time().time();
    ++stepping_;
    // Tweens made by an onComplete during this walk start counting from now and are stepped
    // from the next frame on.
    const std::size_t n = tweens_.size();
    // The result can be ignored: an ended tween marks itself finished, which is what sweep looks
    // for.
    for (std::size_t i = 0; i < n; ++i) tweens_[i]->step(now);
    --stepping_;
    sweep();
    // A tween in its delay draws nothing new yet, and the window would rest through it.
    if (!tweens_.empty()) engine.requestFrameIn(0);
}

}  // namespace engine
