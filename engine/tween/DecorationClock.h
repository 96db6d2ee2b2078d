// The clock of looping decoration: a cloud that bobs, an icon that swells, a character's idle
// breath. It runs with frame time while the learner is there and stops `restAfter()` seconds after
// the last input or screen change, so that a screen nobody touches stops drawing and the window
// sleeps; the next input starts it again from where it stopped, so nothing jumps. Until its first
// rest it reads the same as the engine's frame time.
//
// A decoration reads time() or deltaTime() in its frame instead of the engine's Time; an Animator
// marked decorative does so itself.
#pragma once

#include <cstdint>

#include "engine/core/Engine.h"

namespace engine {

class DecorationClock : public Service, public FrameSystem {
public:
    // One bob of the study list's clouds (2π s) and a little more.
    static constexpr double kRestAfterSeconds = 8;

    // Hooks itself into the engine's Input stage until destroyed.
    explicit DecorationClock(Engine& engine);
    ~DecorationClock() override;
    DecorationClock(const DecorationClock&) = delete;
    DecorationClock& operator=(const DecorationClock&) = delete;

    // The engine's clock, made on first use (which counts as a wake).
    static DecorationClock& of(Engine& engine);

    // Decoration's time: the frame time less the time it rested. Read while the clock runs, it
    // asks for the next frame, as the decoration moves in it.
    double time();
    // Seconds decoration moved in this frame: the frame's delta, 0 at rest.
    double deltaTime();
    bool resting() const { return resting_; }

    double restAfter() const { return restAfter_; }
    void setRestAfter(double seconds) { restAfter_ = seconds; }

    void runStage(FrameStage stage, Engine& engine) override;

private:
    void keepFramesComing();

    Engine& engine_;
    double restAfter_ = kRestAfterSeconds;
    double lastWake_;
    double rested_ = 0;
    std::uint64_t seenLoads_;
    bool resting_ = false;
};

}  // namespace engine
