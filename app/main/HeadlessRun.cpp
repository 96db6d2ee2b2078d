/*
 * Builds the run that draws nothing, leaving `screenshot` unset and giving the reason in its
 * place.
 */
#include "app/main/RunBackend.h"

#include "engine/backend/headless/HeadlessBackend.h"

RunBackend headlessRun() {
    RunBackend run;
    run.backend = std::make_unique<engine::HeadlessBackend>();
    run.noScreenshotReason = "screenshots need a renderer: this run is --headless; use --offscreen";
    return run;
}
