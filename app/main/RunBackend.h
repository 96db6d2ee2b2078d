// What a run gets from the backend of its mode: the backend itself, the screenshot function the
// script driver uses (or why there is none), the engine services that only this backend can give
// and the hiding of its window at the end. HeadlessRun.cpp makes the one of a --headless run;
// SdlRun.cpp the one of a window or offscreen run (NoSdlRun.cpp refuses those in a build
// without SDL), as the engine keeps its backends apart.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/main/ProgramOptions.h"
#include "engine/core/Backend.h"

namespace engine {
class Engine;
namespace text {
class FontLibrary;
}
}  // namespace engine

struct RunBackend {
    std::unique_ptr<engine::Backend> backend;
    // Writes a PNG of the last finished frame; returns an empty text or what went wrong. Unset
    // without a renderer; `noScreenshotReason` then says why.
    std::function<std::string(const std::filesystem::path& file)> screenshot;
    std::string noScreenshotReason;
    // Installs the services of this backend once the engine owns it (picture scale, sound
    // device, vibrator); the engine's headless forms stay where nothing is installed.
    std::function<void(engine::Engine& engine)> installServices = [](engine::Engine&) {};
    // The window goes as soon as the app has ended; what follows is teardown.
    std::function<void()> hideWindow = [] {};
};

// The backend of a --headless run: no rendering, a fixed frame step.
RunBackend headlessRun();

// Why a window or offscreen run cannot start here (no display, no window backend in this build);
// empty when it can.
std::string renderedRunProblem(const ProgramOptions& options);
// The backend of a window or offscreen run; a null `backend`, with `error` set, when it cannot be
// opened. A scripted offscreen run goes as fast as it can on virtual time.
RunBackend renderedRun(const ProgramOptions& options, engine::text::FontLibrary& fonts, bool scripted,
                       std::string& error);
