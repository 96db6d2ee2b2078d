// The headless backend: a virtual clock with a fixed frame step, a settable screen, input queued
// by tests or the automation driver, and no window. Presenting only counts frames; a screen
// capture paints the last presented draw list in software (pictures and panels, no texts; see
// ui::rasterizeDrawList), or gives the clear colour when nothing has been drawn.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Backend.h"
#include "engine/core/Input.h"

namespace engine {

class HeadlessBackend : public Backend {
public:
    static constexpr double kDefaultFrameStep = 1.0 / 60.0;

    explicit HeadlessBackend(double frameStep = kDefaultFrameStep);

    void setFrameStep(double seconds) { frameStep_ = seconds; }
    double frameStep() const { return frameStep_; }

    // The safe area follows a size change unless it is set afterwards.
    void setScreenSize(int width, int height);
    void setSafeArea(ScreenRect area) { screen_.safeArea = area; }
    void setDpi(float dpi) { screen_.dpi = dpi; }

    // Input for the next frame.
    void queueKey(Key key) { keys_.push_back(key); }
    void queuePointer(const PointerEvent& event) { pointer_.push_back(event); }
    void queueText(std::string utf8) { text_ += utf8; }
    void setComposition(std::string utf8) { composition_ = std::move(utf8); }

    void requestClose() { closeRequested_ = true; }
    std::uint64_t presentedFrames() const { return presented_; }

    double nextFrameDelta() override { return frameStep_; }
    void pollInput(Engine& engine) override;
    void present(Engine& engine) override;
    ScreenInfo screen() const override { return screen_; }
    ScreenPixels captureScreen() override;
    bool closeRequested() const override { return closeRequested_; }

private:
    double frameStep_;
    ScreenInfo screen_;
    std::vector<Key> keys_;
    std::vector<PointerEvent> pointer_;
    std::string text_;
    std::string composition_;
    bool closeRequested_ = false;
    std::uint64_t presented_ = 0;
    Engine* presentedBy_ = nullptr;
};

}  // namespace engine
