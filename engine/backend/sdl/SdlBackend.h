// The window backend: a resizable portrait SDL window (or SDL's offscreen driver with the
// software renderer, for screenshots without a display), real frame time, mouse/touch/keyboard/
// IME input, and presentation of the UI's draw list into the letterboxed 9:16 canvas. A frame
// whose draw list did not change is not drawn again, and the next frame then waits for events,
// so an idle app sleeps until an event or the engine's next due work.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "engine/backend/sdl/DrawListRenderer.h"
#include "engine/backend/sdl/EventTranslator.h"
#include "engine/backend/sdl/GlyphAtlas.h"
#include "engine/backend/sdl/Letterbox.h"
#include "engine/backend/sdl/PointerCursor.h"
#include "engine/core/Backend.h"
#include "engine/media/Picture.h"
#include "engine/ui/DrawList.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine::sdl {

struct SdlBackendConfig {
    std::string title = "VK Business Korean";  // the name the desktop menu shows too
    int width = 540;                           // window points
    int height = 960;
    // SDL's offscreen video driver and the software renderer: no display needed.
    bool offscreen = false;
    // Frames per second while something moves; 0 = as fast as possible.
    double maxFrameRate = 60;
    // After a frame that drew nothing new, the next one waits for an event, or until the
    // engine's next due work (a timed call, a routine, a requested frame), at most this long.
    // Infinity: no limit; 0 = no wait. This holds in the engine's main loop (Engine::run);
    // frames that a caller runs itself (a script waiting for a screen, a test) rest at most
    // `drivenIdleWaitSeconds`, as that caller looks for what comes without input.
    double idleWaitSeconds = std::numeric_limits<double>::infinity();
    double drivenIdleWaitSeconds = 0.05;
    // When above 0, every frame is this long in engine time and no frame waits: a scripted run
    // goes as fast as its frames can be made while timers still see 1/60 s a frame.
    double fixedFrameSeconds = 0;
    // The draw list of the frame being presented; unset: the UI's renderer service
    // (ui::UiRenderer), if installed. Null draws an empty canvas. Called from present().
    std::function<const DrawList*(Engine&)> drawList;
    // Glyph coverage for text; unset: the font library of the installed UI (ui::UiSystem).
    // Without either, texts draw nothing.
    GlyphAtlas::Rasterizer rasterizer;
};

// The SDL render driver for this machine: "opengl" where the kernel has a GPU driver,
// "software" where Mesa would draw OpenGL on the processor anyway (its threads and heap cost
// more than SDL's own software renderer) and offscreen. VK_RENDERER overrides it ("software",
// "opengl", "opengles2", "auto").
std::string chooseRenderDriver(bool offscreen);

class SdlBackend final : public Backend {
public:
    // Null, with `error` set, when SDL video, the window or the renderer cannot be had.
    static std::unique_ptr<SdlBackend> create(SdlBackendConfig config, std::string& error);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // Backend
    double nextFrameDelta() override;
    void pollInput(Engine& engine) override;
    void present(Engine& engine) override;
    ScreenInfo screen() const override;
    bool closeRequested() const override { return closeRequested_; }
    void setMainLoop(bool running) override { mainLoop_ = running; }
    // captureFrame() as RGB.
    ScreenPixels captureScreen() override;

    // Draws `list` now and shows it, whatever its revision; present() without the engine.
    void presentList(const DrawList* list);

    // The finished frame as last presented: the canvas viewport only, in screen pixels. Empty
    // before the first frame.
    Picture captureFrame();
    // captureFrame() written as a PNG; false (logged) when nothing was drawn yet or the file
    // cannot be written.
    bool screenshot(const std::filesystem::path& file);

    // Shakes the shown picture sideways for `seconds` (the desktop's stand-in for a phone's
    // vibration); the drawn frame itself and screenshots are not moved.
    void shakeContents(double seconds);
    bool shaking() const { return shakeEnd_ > 0; }

    // Typed text and IME compositions arrive only while this is on (an input field has the
    // focus); `caret` in canvas units tells the IME where to put its candidate window.
    void setTextInputActive(bool active, Rect caret = {}) override;
    bool textInputActive() const { return textInputActive_; }

    // Window size in points (the user may resize it; tests may too).
    void setWindowSize(int width, int height);
    const Letterbox& letterbox() const { return letterbox_; }
    const RenderStats& lastRenderStats() const { return renderer_->lastStats(); }
    DrawListRenderer& drawListRenderer() { return *renderer_; }
    // Frames actually drawn (not skipped as unchanged) since start.
    std::uint64_t framesDrawn() const { return framesDrawn_; }
    bool offscreen() const { return config_.offscreen; }
    // Takes the window off the screen at once, before the app's teardown (closing the sound
    // device can take a second on some systems): a learner who leaves sees the window go now.
    void hideWindow();
    bool windowShown() const;
    std::string videoDriver() const;
    std::string rendererName() const;

    // Translates one event as pollInput would; for injecting events without the SDL queue.
    EventEffects handleEvent(const SDL_Event& event, Input& input);

private:
    explicit SdlBackend(SdlBackendConfig config);
    bool open(std::string& error);
    void updateLetterbox();
    const DrawList* currentList(Engine& engine);
    bool ensureFrameTexture();
    void drawFrame(const DrawList* list);
    // `list` would give the picture last drawn: a new revision whose commands moved less than
    // a quarter of a pixel (a slow progress bar between two steps) is not drawn again.
    bool looksLikeLastDrawn(const DrawList& list) const;
    void showFrame();

    SdlBackendConfig config_;
    bool videoInitialised_ = false;
    bool canWaitForEvents_ = true;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    SDL_Texture* frame_ = nullptr;  // the finished canvas, kept for captures and re-exposure
    // Frames after a scene load that keep the old picture while the new screen is built.
    static constexpr int kMaxHeldFrames = 4;
    bool holdWhileSceneBuilds(Engine& engine);

    std::unique_ptr<DrawListRenderer> renderer_;
    Engine* presentedEngine_ = nullptr;  // the engine of the last present, for captures
    std::uint64_t seenLoads_ = 0;
    int heldFrames_ = kMaxHeldFrames;
    std::size_t heldNodeCount_ = 0;
    std::uint64_t heldStructure_ = 0;
    Letterbox letterbox_;
    EventTranslator translator_;
    PointerCursor cursor_;

    std::uint64_t lastFrameCounter_ = 0;
    std::uint64_t lastRevision_ = 0;
    std::vector<DrawCommand> drawnCommands_;  // what the kept frame shows
    Color drawnClear_;
    float drawnScale_ = 0;
    // The scene's structure then: a text or picture made where a destroyed one lived could
    // share its address, so only the same tree is compared command by command.
    std::uint64_t drawnStructure_ = 0;
    bool haveRevision_ = false;
    bool needsRender_ = true;                      // letterbox or textures changed: the list must be drawn again
    bool needsShow_ = false;                       // the window lost its picture: show the kept frame again
    std::uint64_t shakeStart_ = 0, shakeEnd_ = 0;  // SDL ticks (ms); 0: not shaking
    bool drewLastFrame_ = true;
    bool mainLoop_ = false;   // Engine::run() runs the frames
    bool holding_ = false;    // a new screen is building: the next frame is due at once
    bool shownOnce_ = false;  // the window is made hidden and shown with its first frame
    bool waking_ = false;     // this backend is the main thread's waker
    bool inputLastFrame_ = false;
    bool closeRequested_ = false;
    bool textInputActive_ = false;
    std::uint64_t framesDrawn_ = 0;
};

}  // namespace engine::sdl
