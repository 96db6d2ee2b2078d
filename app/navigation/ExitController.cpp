/*
 * Logs the leaving first, then asks the engine to quit.
 */
#include "app/navigation/ExitController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

void ExitController::ReallyExit() {
    engine::Log::info("ExitController: leaving the app");
    engine().quit();
}
