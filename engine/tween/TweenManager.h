// Runs every tween of the engine in the Tweens stage of each frame, on the engine's frame time:
// a tween made at frame time t0 with duration d writes its end value in the first frame whose
// time reaches t0 + d. Owns the tweens and the random engine shakes draw from (seeded, so runs
// and tests repeat exactly).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Geometry.h"
#include "engine/core/Handle.h"
#include "engine/tween/Ease.h"
#include "engine/tween/ShakePath.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenManager : public Service, public FrameSystem {
public:
    static constexpr std::uint32_t kDefaultSeed = 20240611;

    // Hooks itself into the engine's Tweens stage until destroyed.
    explicit TweenManager(Engine& engine, std::uint32_t seed = kDefaultSeed);
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The engine's manager, made on first use.
    static TweenManager& of(Engine& engine);

    // Moves a value from what `get` reads now to `to` over `duration` seconds, writing it through
    // `set` every frame. `target` is the object the value belongs to: once it is destroyed the
    // tween ends without calling `set` again.
    Handle<Tween> to(HandleBase target, std::function<float()> get, std::function<void(float)> set, float to,
                     double duration, Ease ease = Ease::Default);
    Handle<Tween> to(HandleBase target, std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 to,
                     double duration, Ease ease = Ease::Default);
    // Shakes a position around what `get` reads now and puts it back there exactly at the end.
    Handle<Tween> shake(HandleBase target, std::function<Vector2()> get, std::function<void(Vector2)> set,
                        double duration, const ShakeSettings& settings, Ease ease = Ease::Default);
    // Any other animation: `apply` gets the eased progress every frame.
    Handle<Tween> custom(HandleBase target, double duration, Ease ease, Tween::Apply apply);

    // Ends every tween of `target` (see Tween::kill); returns how many there were.
    int kill(const Object& target, bool complete = false);
    void killAll();
    // Tweens still running.
    std::size_t activeCount() const;

    // Restarts the random sequence of shakes.
    void setSeed(std::uint32_t seed) { random_.seed(seed); }
    std::mt19937& random() { return random_; }

    void runStage(FrameStage stage, Engine& engine) override;

private:
    friend class Tween;

    Handle<Tween> add(std::unique_ptr<Tween> tween);
    // Frees an ended tween now, or after the running step when called from inside one.
    void release(Tween& tween);
    void sweep();

    Engine& engine_;
    std::mt19937 random_;
    std::vector<std::unique_ptr<Tween>> tweens_;
    int stepping_ = 0;  // > 0 while tweens are being stepped
};

}  // namespace engine
