// The desktop's vibration: the window's picture shakes briefly and a log line says so.
#pragma once

#include "engine/platform/Vibrator.h"

namespace engine::sdl {

class SdlBackend;

class WindowShakeVibrator final : public Vibrator {
public:
    static constexpr double kSeconds = 0.3;

    // The backend outlives the engine's services (the engine owns both; services go first).
    explicit WindowShakeVibrator(SdlBackend& backend) : backend_(backend) {}

protected:
    void buzz() override;

private:
    SdlBackend& backend_;
};

}  // namespace engine::sdl
