#include "engine/backend/sdl/SdlBackend.h"

#include <unistd.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <string_view>

#include <SDL.h>

#include "engine/backend/sdl/FontRasterizer.h"
#include "engine/backend/sdl/X11WindowBackground.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadWake.h"
#include "engine/media/PictureCodec.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiSystem.h"

namespace engine::sdl {

namespace {

// The event a thread pushes to end the main thread's rest; pollInput drops it.
Uint32 gWakeEvent = 0;

void pushWakeEvent() {
    SDL_Event event{};
    event.type = gWakeEvent;
    SDL_PushEvent(&event);
}

bool gpuDriverPresent() {
    // Mesa renders in software (llvmpipe, with a thread per core and a large heap) where the
    // kernel offers no render node this process may use.
    if (const char* soft = std::getenv("LIBGL_ALWAYS_SOFTWARE"); soft && *soft && std::string_view(soft) != "0")
        return false;
    for (int node = 128; node < 136; ++node) {
        const std::string path = "/dev/dri/renderD" + std::to_string(node);
        if (access(path.c_str(), R_OK | W_OK) == 0) return true;
    }
    return false;
}

}  // namespace

std::string chooseRenderDriver(bool offscreen) {
    if (offscreen) return "software";
    if (const char* wanted = std::getenv("VK_RENDERER"); wanted && *wanted && std::string_view(wanted) != "auto")
        return wanted;
    return gpuDriverPresent() ? "opengl" : "software";
}

std::unique_ptr<SdlBackend> SdlBackend::create(SdlBackendConfig config, std::string& error) {
    std::unique_ptr<SdlBackend> backend(new SdlBackend(std::move(config)));
    if (!backend->open(error)) return nullptr;
    return backend;
}

SdlBackend::SdlBackend(SdlBackendConfig config) : config_(std::move(config)) {}

SdlBackend::~SdlBackend() {
    if (waking_) setMainThreadWaker(nullptr);
    renderer_.reset();
    if (frame_) SDL_DestroyTexture(frame_);
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlBackend::open(std::string& error) {
    const std::string renderDriver = chooseRenderDriver(config_.offscreen);
    const bool software = renderDriver == "software";
    if (config_.offscreen) {
        // A hint rather than the environment: it binds this process's next video start only.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, renderDriver.c_str());
    // The software renderer's window surface goes to the display as it is (shared memory on
    // X11); behind an OpenGL texture it would wake the very OpenGL the choice avoided.
    if (software) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Korean compositions can outgrow the short editing event.
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    // The first click on an unfocused window is a tap like any other.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Leave the desktop compositor on: this is an app window, not a game.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    SDL_SetHint(SDL_HINT_APP_NAME, config_.title.c_str());

    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL video could not start: ") + SDL_GetError();
        return false;
    }
    videoInitialised_ = true;
    // The driver is chosen; a later window in this process picks its own again.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);

    // Made hidden and shown with its first finished frame, so that nobody sees it empty; made
    // for OpenGL from the start when that is the renderer, as SDL would otherwise destroy the
    // window and make it again when the renderer comes.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (config_.offscreen ? 0 : SDL_WINDOW_HIDDEN);
    if (renderDriver == "opengl") flags |= SDL_WINDOW_OPENGL;
    window_ = SDL_CreateWindow(config_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(config_.width, 1), std::max(config_.height, 1), flags);
    if (!window_) {
        error = std::string("window could not be made: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 90, 160);

    Uint32 rendererFlags = SDL_RENDERER_TARGETTEXTURE | (software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED);
    sdlRenderer_ = SDL_CreateRenderer(window_, -1, rendererFlags);
    if (!sdlRenderer_ && !software) {
        Log::warning(std::string("no accelerated renderer, drawing in software: ") + SDL_GetError());
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!sdlRenderer_) {
        error = std::string("renderer could not be made: ") + SDL_GetError();
        return false;
    }
    // The framebuffer hint stays: the window surface is made again on every resize.
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    const std::string driver = videoDriver();
    canWaitForEvents_ = driver != "offscreen" && driver != "dummy";
    if (!config_.offscreen && driver == "offscreen")
        Log::warning("no display: the window is drawn offscreen and not shown");
    // The offscreen driver's naps look at the queue too, so it is woken the same way.
    if (gWakeEvent == 0) gWakeEvent = SDL_RegisterEvents(1);
    if (gWakeEvent != Uint32(-1)) {
        setMainThreadWaker(pushWakeEvent);
        waking_ = true;
    }

    // SDL turns text input on at start on desktops; it belongs to focused input fields only.
    SDL_StopTextInput();

    renderer_ = std::make_unique<DrawListRenderer>(sdlRenderer_, config_.rasterizer);
    updateLetterbox();
    lastFrameCounter_ = SDL_GetPerformanceCounter();
    return true;
}

std::string SdlBackend::videoDriver() const {
    const char* name = SDL_GetCurrentVideoDriver();
    return name ? name : "";
}

void SdlBackend::hideWindow() {
    if (window_) SDL_HideWindow(window_);
}

bool SdlBackend::windowShown() const { return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN); }

std::string SdlBackend::rendererName() const {
    SDL_RendererInfo info{};
    if (!sdlRenderer_ || SDL_GetRendererInfo(sdlRenderer_, &info) != 0 || !info.name) return "";
    return info.name;
}

void SdlBackend::updateLetterbox() {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (SDL_GetRendererOutputSize(sdlRenderer_, &dw, &dh) != 0) {
        dw = ww;
        dh = wh;
    }
    Letterbox next(ww, wh, dw, dh);
    if (!(next.viewport() == letterbox_.viewport())) needsRender_ = true;
    letterbox_ = next;
}

void SdlBackend::setWindowSize(int width, int height) {
    SDL_SetWindowSize(window_, std::max(width, 1), std::max(height, 1));
    updateLetterbox();
    needsRender_ = true;
}

ScreenInfo SdlBackend::screen() const {
    const PixelRect& vp = letterbox_.viewport();
    ScreenInfo info;
    info.width = vp.width;
    info.height = vp.height;
    // A desktop window has no notch or rounded corners: the whole canvas is safe.
    info.safeArea = {0, 0, float(vp.width), float(vp.height)};
    float ddpi = 0;
    int display = window_ ? SDL_GetWindowDisplayIndex(window_) : -1;
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
        info.dpi = ddpi;
    else
        info.dpi = 96.0f * letterbox_.pixelRatioX();
    return info;
}

double SdlBackend::nextFrameDelta() {
    if (config_.fixedFrameSeconds > 0) return config_.fixedFrameSeconds;
    const double frequency = double(SDL_GetPerformanceFrequency());
    const bool idle =
        !drewLastFrame_ && !holding_ && !inputLastFrame_ && !needsRender_ && !needsShow_ && shakeEnd_ == 0;
    // How far a frame may jump ahead: a stall (a dragged window, a debugger) must not make one
    // frame leap seconds, but a rest that waited for a timer has to arrive at its due time.
    double longestStep = 0.25;
    const double longestWait =
        mainLoop_ ? config_.idleWaitSeconds : std::min(config_.idleWaitSeconds, config_.drivenIdleWaitSeconds);
    if (idle && longestWait > 0) {
        double wait = longestWait;
        if (presentedEngine_) wait = std::min(wait, presentedEngine_->secondsUntilNextWork());
        // Rounded up, so that a rest never ends just before its timer and spins to it.
        const bool forever = !std::isfinite(wait);
        const int waitMs = forever ? -1 : int(std::min(std::ceil(wait * 1000), 24.0 * 3600 * 1000));
        if (!forever) longestStep = std::max(longestStep, wait + 0.05);
        if (waitMs == 0) {
            // Due now: no rest at all.
        } else if (canWaitForEvents_) {
            // Null: wait without taking the event, pollInput reads it.
            SDL_WaitEventTimeout(nullptr, waitMs);
        } else {
            // The offscreen driver cannot block on events, and SDL would then poll the system
            // every millisecond. Only this process can send it events (SDL_PushEvent), which
            // are in the queue already: look there now and then between naps.
            const Uint64 until = forever ? std::numeric_limits<Uint64>::max() : SDL_GetTicks64() + Uint64(waitMs);
            for (Uint64 now = SDL_GetTicks64(); now < until && !SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
                 now = SDL_GetTicks64())
                SDL_Delay(Uint32(std::min<Uint64>(10, until - now)));
        }
    } else if (config_.maxFrameRate > 0 && !holding_) {
        // Held frames show nothing: the pace is for frames that are seen, and a new screen that
        // builds over a few frames comes up in a few milliseconds instead of a few frame times.
        const double minimum = 1.0 / config_.maxFrameRate;
        const double elapsed = double(SDL_GetPerformanceCounter() - lastFrameCounter_) / frequency;
        if (elapsed < minimum) SDL_Delay(Uint32(std::floor((minimum - elapsed) * 1000)));
    }
    const std::uint64_t now = SDL_GetPerformanceCounter();
    double delta = double(now - lastFrameCounter_) / frequency;
    lastFrameCounter_ = now;
    return std::clamp(delta, 0.0, longestStep);
}

EventEffects SdlBackend::handleEvent(const SDL_Event& event, Input& input) {
    EventEffects effects = translator_.translate(event, letterbox_, input);
    if (effects.quit) closeRequested_ = true;
    if (effects.resized) updateLetterbox();
    if (effects.texturesLost) {
        renderer_->texturesLost();
        if (frame_) SDL_DestroyTexture(frame_);
        frame_ = nullptr;
        needsRender_ = true;
    }
    if (effects.redraw) needsShow_ = true;
    return effects;
}

void SdlBackend::pollInput(Engine& engine) {
    // The engine has begun the frame's input already.
    Input& input = engine.input();
    EventEffects all;
    SDL_Event event;
    while (SDL_PollEvent(&event))
        if (gWakeEvent == 0 || event.type != gWakeEvent) all |= handleEvent(event, input);
    inputLastFrame_ = all.input;
    if (all.focusGained) engine.setApplicationFocus(true);
    if (all.focusLost) engine.setApplicationFocus(false);
}

const DrawList* SdlBackend::currentList(Engine& engine) {
    if (config_.drawList) return config_.drawList(engine);
    const ui::UiRenderer* ui = engine.findService<ui::UiRenderer>();
    return ui ? &ui->drawList() : nullptr;
}

void SdlBackend::present(Engine& engine) {
    presentedEngine_ = &engine;
    if (!config_.offscreen)
        if (auto* events = ui::EventSystem::find(engine)) cursor_.show(events->pointerOverClickable());
    if (!renderer_->glyphs().hasRasterizer())
        if (ui::UiSystem* ui = ui::UiSystem::find(engine); ui && ui->fonts())
            renderer_->glyphs().setRasterizer(fontRasterizer(*ui->fonts()));
    const DrawList* list = currentList(engine);
    holding_ = holdWhileSceneBuilds(engine);
    if (holding_) {
        // Not a rest: the new screen shows as soon as it holds still, frames are due now.
        drewLastFrame_ = false;
        if (needsShow_) showFrame();
        return;
    }
    bool changed = !list || !haveRevision_ || list->revision != lastRevision_;
    const std::uint64_t structure = engine.scenes().structureRevision();
    if (changed && list && haveRevision_ && frame_ && !needsRender_ && structure == drawnStructure_ &&
        looksLikeLastDrawn(*list)) {
        lastRevision_ = list->revision;
        changed = false;
    }
    if (changed || needsRender_ || !frame_) {
        drawFrame(list);
        drawnStructure_ = structure;
        showFrame();
        drewLastFrame_ = true;
        return;
    }
    drewLastFrame_ = false;
    if (needsShow_ || shakeEnd_ > 0) showFrame();
}

void SdlBackend::shakeContents(double seconds) {
    shakeStart_ = SDL_GetTicks64();
    shakeEnd_ = shakeStart_ + static_cast<std::uint64_t>(std::max(0.0, seconds) * 1000);
    needsShow_ = true;
}

bool SdlBackend::holdWhileSceneBuilds(Engine& engine) {
    // A screen builds itself over its first frames (components that start others, texts set a
    // frame later): drawing each of those frames in full would show half-built screens and
    // costs a full redraw each. The old frame stays up until the new screen's tree holds still
    // for a frame, or for kMaxHeldFrames at most, so an animated screen still shows.
    // A window not shown yet holds too: it appears with the first screen complete.
    const SceneTree& scenes = engine.scenes();
    const bool canHold = frame_ || (!shownOnce_ && !config_.offscreen);
    if (canHold && scenes.loadDueThisFrame()) return true;  // what would be drawn goes this frame
    if (scenes.loadCount() != seenLoads_) {
        seenLoads_ = scenes.loadCount();
        heldFrames_ = 0;
        heldNodeCount_ = 0;
    }
    if (!canHold || heldFrames_ >= kMaxHeldFrames) return false;
    // Counting nodes walks the tree; it is done only in the few frames after a load.
    const std::size_t nodes = scenes.nodeCount();
    const std::uint64_t structure = scenes.structureRevision();
    const bool still = heldFrames_ > 0 && nodes == heldNodeCount_ && structure == heldStructure_;
    heldNodeCount_ = nodes;
    heldStructure_ = structure;
    if (still) {
        heldFrames_ = kMaxHeldFrames;  // settled: draw, and draw freely until the next load
        return false;
    }
    ++heldFrames_;
    return true;
}

void SdlBackend::presentList(const DrawList* list) {
    drawFrame(list);
    showFrame();
    drewLastFrame_ = true;
}

bool SdlBackend::ensureFrameTexture() {
    const PixelRect& vp = letterbox_.viewport();
    if (vp.width <= 0 || vp.height <= 0) return false;
    if (frame_) {
        int w = 0, h = 0;
        SDL_QueryTexture(frame_, nullptr, nullptr, &w, &h);
        if (w == vp.width && h == vp.height) return true;
        SDL_DestroyTexture(frame_);
    }
    frame_ = SDL_CreateTexture(sdlRenderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, vp.width, vp.height);
    if (!frame_) Log::error(std::string("frame texture could not be made: ") + SDL_GetError());
    return frame_ != nullptr;
}

void SdlBackend::drawFrame(const DrawList* list) {
    if (!ensureFrameTexture()) return;
    static const DrawList kEmpty;
    const DrawList& drawn = list ? *list : kEmpty;
    const PixelRect& vp = letterbox_.viewport();
    SDL_SetRenderTarget(sdlRenderer_, frame_);
    renderer_->render(drawn, PixelRect{0, 0, vp.width, vp.height}, letterbox_.canvasScale());
    SDL_SetRenderTarget(sdlRenderer_, nullptr);
    haveRevision_ = list != nullptr;
    lastRevision_ = drawn.revision;
    drawnCommands_ = drawn.commands;
    drawnClear_ = drawn.clearColor;
    drawnScale_ = letterbox_.canvasScale();
    needsRender_ = false;
    ++framesDrawn_;
}

bool SdlBackend::looksLikeLastDrawn(const DrawList& list) const {
    if (list.commands.size() != drawnCommands_.size() || drawnScale_ != letterbox_.canvasScale()) return false;
    const Color& c = list.clearColor;
    if (c.r != drawnClear_.r || c.g != drawnClear_.g || c.b != drawnClear_.b || c.a != drawnClear_.a) return false;
    const float scale = drawnScale_;
    const auto near = [scale](float a, float b) { return std::fabs(a - b) * scale < 0.25f; };
    const auto nearRect = [&](const Rect& a, const Rect& b) {
        return near(a.x, b.x) && near(a.y, b.y) && near(a.width, b.width) && near(a.height, b.height);
    };
    for (std::size_t i = 0; i < drawnCommands_.size(); ++i) {
        const DrawCommand& a = list.commands[i];
        const DrawCommand& b = drawnCommands_[i];
        if (a.kind != b.kind || a.picture != b.picture || a.text != b.text || a.contentRevision != b.contentRevision ||
            a.fill != b.fill || a.fillFromEnd != b.fillFromEnd || a.cornerRadius != b.cornerRadius)
            return false;
        if (a.color.r != b.color.r || a.color.g != b.color.g || a.color.b != b.color.b || a.color.a != b.color.a)
            return false;
        if (!nearRect(a.rect, b.rect)) return false;
        if (a.uv.x != b.uv.x || a.uv.y != b.uv.y || a.uv.width != b.uv.width || a.uv.height != b.uv.height)
            return false;
        // A fill reveals its picture along its longer side at most.
        const float extent = std::max(a.rect.width, a.rect.height);
        if (a.fill != FillMethod::None && !near(a.fillAmount * extent, b.fillAmount * extent)) return false;
    }
    return true;
}

void SdlBackend::showFrame() {
    SDL_RenderSetClipRect(sdlRenderer_, nullptr);
    const PixelRect& vp = letterbox_.viewport();
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(sdlRenderer_, &outputWidth, &outputHeight);
    // The bars around a letterboxed frame are black; a frame that fills the window, and stays in
    // place, hides the whole clear, which in software is one more pass over every pixel.
    const bool barsShow =
        !frame_ || shakeEnd_ > 0 || vp.x != 0 || vp.y != 0 || vp.width != outputWidth || vp.height != outputHeight;
    if (barsShow) {
        SDL_SetRenderDrawColor(sdlRenderer_, 0, 0, 0, 255);
        SDL_RenderClear(sdlRenderer_);
    }
    if (frame_) {
        SDL_Rect target{vp.x, vp.y, vp.width, vp.height};
        if (shakeEnd_ > 0) {
            const std::uint64_t now = SDL_GetTicks64();
            if (now >= shakeEnd_) {
                shakeEnd_ = 0;
            } else {
                // A few pixels left and right, fading out, about 30 swings a second.
                const double t = double(now - shakeStart_) / 1000.0;
                const double left = double(shakeEnd_ - now) / double(shakeEnd_ - shakeStart_);
                target.x += int(std::lround(std::sin(t * 2 * 3.14159265 * 30) * 8 * left * letterbox_.pixelRatioX()));
            }
        }
        SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(sdlRenderer_, frame_, nullptr, &target);
    }
    SDL_RenderPresent(sdlRenderer_);
    needsShow_ = false;
    if (!shownOnce_ && frame_ && !config_.offscreen) {
        // The window appears with its first finished frame: mapped now, it gets that frame again
        // at once rather than at its first expose, and holds it as its background until then.
        shownOnce_ = true;
        if (videoDriver() == "x11") {
            const PixelRect& vp = letterbox_.viewport();
            setX11WindowBackground(window_, captureFrame(), vp.x, vp.y);
        }
        SDL_ShowWindow(window_);
        showFrame();
    }
}

Picture SdlBackend::captureFrame() {
    // A frame held back while a new screen builds is drawn now: a capture shows what is there.
    if (presentedEngine_) {
        const DrawList* list = currentList(*presentedEngine_);
        if (!frame_ || !list || !haveRevision_ || list->revision != lastRevision_) drawFrame(list);
    }
    if (!frame_) return {};
    int w = 0, h = 0;
    SDL_QueryTexture(frame_, nullptr, nullptr, &w, &h);
    std::vector<std::uint8_t> pixels(std::size_t(w) * h * 4);
    SDL_SetRenderTarget(sdlRenderer_, frame_);
    const int result = SDL_RenderReadPixels(sdlRenderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4);
    SDL_SetRenderTarget(sdlRenderer_, nullptr);
    if (result != 0) {
        Log::error(std::string("frame could not be read back: ") + SDL_GetError());
        return {};
    }
    // The canvas is opaque; what the target kept in alpha is no part of the picture.
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return Picture(w, h, std::move(pixels));
}

ScreenPixels SdlBackend::captureScreen() {
    Picture frame = captureFrame();
    ScreenPixels capture{frame.width(), frame.height(), {}};
    const auto rgba = frame.bytes();
    capture.rgb.resize(rgba.size() / 4 * 3);
    for (std::size_t i = 0, o = 0; i < rgba.size(); i += 4, o += 3) {
        capture.rgb[o] = rgba[i];
        capture.rgb[o + 1] = rgba[i + 1];
        capture.rgb[o + 2] = rgba[i + 2];
    }
    return capture;
}

bool SdlBackend::screenshot(const std::filesystem::path& file) {
    Picture frame = captureFrame();
    if (frame.empty()) {
        Log::warning("screenshot " + file.string() + ": nothing has been drawn yet");
        return false;
    }
    std::vector<std::uint8_t> png = encodePng(frame);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    out.close();
    if (png.empty() || !out) {
        Log::warning("screenshot " + file.string() + " could not be written");
        return false;
    }
    return true;
}

void SdlBackend::setTextInputActive(bool active, Rect caret) {
    if (active) {
        const Vector2 topLeft = letterbox_.canvasToDrawable({caret.x, caret.y});
        // The IME wants window points.
        SDL_Rect rect{int(topLeft.x / letterbox_.pixelRatioX()), int(topLeft.y / letterbox_.pixelRatioY()),
                      int(caret.width * letterbox_.canvasScale() / letterbox_.pixelRatioX()),
                      int(caret.height * letterbox_.canvasScale() / letterbox_.pixelRatioY())};
        SDL_SetTextInputRect(&rect);
        if (!textInputActive_) SDL_StartTextInput();
    } else if (textInputActive_) {
        SDL_StopTextInput();
    }
    textInputActive_ = active;
}

}  // namespace engine::sdl
