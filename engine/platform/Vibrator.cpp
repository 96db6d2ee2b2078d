/*
 * Keeps one vibrator per engine in a service seat, created on demand, so that the public request
 * can count itself before handing over to whichever backend is seated.
 */
#include "engine/platform/Vibrator.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

class VibratorSeat final : public Service {
public:
    std::unique_ptr<Vibrator> vibrator;
};

}  // namespace

void Vibrator::vibrate() {
    ++count_;
    buzz();
}

Vibrator& Vibrator::of(Engine& engine) {
    auto* seat = engine.findService<VibratorSeat>();
    if (!seat) seat = &engine.addService<VibratorSeat>();
    if (!seat->vibrator) seat->vibrator = std::make_unique<HeadlessVibrator>();
    return *seat->vibrator;
}

void Vibrator::install(Engine& engine, std::unique_ptr<Vibrator> vibrator) {
    auto* seat = engine.findService<VibratorSeat>();
    if (!seat) seat = &engine.addService<VibratorSeat>();
    // The count moves to the new backend first: after three requests, the next one makes four.
    if (seat->vibrator) vibrator->count_ = seat->vibrator->count_;
    seat->vibrator = std::move(vibrator);
}

void HeadlessVibrator::buzz() { Log::info("vibrate"); }

}  // namespace engine
