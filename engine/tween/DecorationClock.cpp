#include "engine/tween/DecorationClock.h"

namespace engine {

namespace {

// While decoration moves, frames come at least this often even when one looks like the last
// (a cloud near the top of its bob moves less than a pixel a frame).
constexpr double kFrameSeconds = 1.0 / 60;

bool anyInput(const Input& input) {
    return !input.pointerEvents().empty() || !input.keysDown().empty() || !input.text().empty() ||
           !input.composition().empty();
}

}  // namespace

DecorationClock::DecorationClock(Engine& engine)
    : engine_(engine), lastWake_(engine.time().time()), seenLoads_(engine.scenes().loadCount()) {
    engine_.addSystem(FrameStage::Input, *this);
}

DecorationClock::~DecorationClock() { engine_.removeSystem(*this); }

DecorationClock& DecorationClock::of(Engine& engine) {
    if (auto* clock = engine.findService<DecorationClock>()) return *clock;
    return engine.addService<DecorationClock>(engine);
}

void DecorationClock::runStage(FrameStage stage, Engine& engine) {
    if (stage != FrameStage::Input) return;
    const Time& frame = engine.time();
    const bool wasResting = resting_;
    const std::uint64_t loads = engine.scenes().loadCount();
    if (anyInput(engine.input()) || loads != seenLoads_) {
        seenLoads_ = loads;
        lastWake_ = frame.time();
    }
    resting_ = frame.time() - lastWake_ >= restAfter_;
    // The time since the last frame went by at rest when either frame rests: decoration neither
    // moves in the frame its rest begins nor leaps over the rest when woken.
    if (wasResting || resting_) rested_ += frame.deltaTime();
}

void DecorationClock::keepFramesComing() {
    if (!resting_) engine_.requestFrameIn(kFrameSeconds);
}

double DecorationClock::time() {
    keepFramesComing();
    return engine_.time().time() - rested_;
}

double DecorationClock::deltaTime() {
    keepFramesComing();
    return resting_ ? 0.0 : engine_.time().deltaTime();
}

}  // namespace engine
