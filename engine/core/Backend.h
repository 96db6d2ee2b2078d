// A backend supplies time, input, the screen and presentation: headless (virtual clock, fixed
// frame step, no window) or SDL (a real or offscreen window).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

class Engine;

struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
};

struct ScreenInfo {
    int width = 1080;  // pixels
    int height = 1920;
    ScreenRect safeArea{0, 0, 1080, 1920};
    float dpi = 160;
};

// A capture of the screen: 24-bit RGB, three bytes a pixel, rows top to bottom. Empty (0 x 0)
// when the backend has nothing to capture.
struct ScreenPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

class Backend {
public:
    virtual ~Backend() = default;

    // Seconds the next frame advances by (fixed in headless, measured in SDL).
    virtual double nextFrameDelta() = 0;
    // Moves the platform's pending events into engine.input().
    virtual void pollInput(Engine& engine) = 0;
    // Shows the finished frame (the draw list is the UI module's; see engine/ui).
    virtual void present(Engine& engine) = 0;
    virtual ScreenInfo screen() const = 0;
    // Engine::run() has taken over the frames (true) or handed them back (false). A caller that
    // runs frames itself (a script, a test) expects them to come without input; the main loop
    // may rest.
    virtual void setMainLoop(bool /*running*/) {}
    // The window was closed.
    virtual bool closeRequested() const { return false; }
    // An input field gained (true) or lost (false) the focus: a window backend starts or stops
    // text input (and places the IME window near `caret`, in canvas units).
    virtual void setTextInputActive(bool /*active*/, Rect /*caret*/) {}
    // The frame last presented. Meant for the end of a frame (after drawing), so that the capture
    // holds the finished frame rather than a half-built one.
    virtual ScreenPixels captureScreen() { return {}; }
};

}  // namespace engine
