/*
 * Answers a buzz with a log line and a kSeconds-long shake of the backend's picture.
 */
#include "engine/backend/sdl/WindowShakeVibrator.h"

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Log.h"

namespace engine::sdl {

void WindowShakeVibrator::buzz() {
    Log::info("vibrate: the window shakes");
    backend_.shakeContents(kSeconds);
}

}  // namespace engine::sdl
