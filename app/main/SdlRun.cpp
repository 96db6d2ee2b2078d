#include "app/main/RunBackend.h"

#include "engine/backend/sdl/DisplayProbe.h"
#include "engine/backend/sdl/FontRasterizer.h"
#include "engine/backend/sdl/Letterbox.h"
#include "engine/backend/sdl/SdlAudioOutput.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/backend/sdl/SdlMicrophone.h"
#include "engine/backend/sdl/WindowShakeVibrator.h"
#include "engine/core/Engine.h"
#include "engine/media/AudioService.h"
#include "engine/media/MediaLibrary.h"
#include "engine/media/Microphone.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/UiRenderer.h"

std::string renderedRunProblem(const ProgramOptions& options) {
    if (options.mode == DisplayMode::Window && !engine::sdl::displayAvailable())
        return "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset or unusable).\n"
               "Run with --offscreen to render without a display (screenshots work), or with\n"
               "--headless to run without any rendering, e.g.: vkbusiness --headless --storage DIR --script "
               "examples/demo.txt";
    return {};
}

RunBackend renderedRun(const ProgramOptions& options, engine::text::FontLibrary& fonts, bool scripted,
                       std::string& error) {
    engine::sdl::SdlBackendConfig config;
    config.offscreen = options.mode == DisplayMode::Offscreen;
    if (options.windowWidth > 0 && options.windowHeight > 0) {
        config.width = options.windowWidth;
        config.height = options.windowHeight;
    }
    if (config.offscreen && scripted) {
        // Nobody watches a scripted offscreen run: frames follow one another at once, and
        // virtual time keeps 1/60 s a frame so that the script's timings hold.
        config.maxFrameRate = 0;
        config.idleWaitSeconds = 0;
        config.fixedFrameSeconds = 1.0 / 60.0;
    }
    config.rasterizer = engine::sdl::fontRasterizer(fonts);
    config.drawList = [](engine::Engine& e) -> const engine::DrawList* {
        auto* renderer = e.findService<engine::ui::UiRenderer>();
        return renderer ? &renderer->drawList() : nullptr;
    };
    auto created = engine::sdl::SdlBackend::create(std::move(config), error);
    RunBackend run;
    if (!created) return run;
    // The engine owns the backend from the start of the run to its end, past every use below.
    engine::sdl::SdlBackend* sdl = created.get();
    run.backend = std::move(created);
    run.screenshot = [sdl](const std::filesystem::path& file) -> std::string {
        return sdl->screenshot(file) ? std::string()
                                     : "nothing was drawn yet or the file cannot be written (see the log)";
    };
    const bool window = options.mode == DisplayMode::Window;
    run.installServices = [sdl, window](engine::Engine& engine) {
        // Pictures are taken from the set drawn nearest to the window's scale.
        engine::MediaLibrary::of(engine).setPixelsPerUnit(float(sdl->screen().width) /
                                                          engine::sdl::Letterbox::kCanvasWidth);
        // The window is heard through the sound device. Offscreen runs keep the engine's headless
        // output on frame time, so a script's clip positions are the same on every machine.
        if (window)
            if (auto device = engine::sdl::SdlAudioOutput::open())
                engine::AudioService::install(engine, std::move(device));
        // A window records through the recording device; offscreen runs keep the scripted
        // microphone (microphone-answer), as they keep the scripted camera.
        if (window) engine::Microphone::install(engine, std::make_unique<engine::sdl::SdlMicrophone>());
        // A window has no motor: it shakes its picture instead.
        engine::Vibrator::install(engine, std::make_unique<engine::sdl::WindowShakeVibrator>(*sdl));
    };
    run.hideWindow = [sdl] { sdl->hideWindow(); };
    return run;
}
