// The UI's engine-wide state, owned by the engine as a service: the font library texts measure
// with, and the enabled canvases with their drawing order (back to front). Canvases register
// themselves when enabled.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/UiStyle.h"

namespace engine::text {
class FontLibrary;
}

namespace engine::ui {

class Canvas;

class UiSystem : public Service {
public:
    UiSystem(Engine& engine, text::FontLibrary* fonts) : engine_(engine), fonts_(fonts) {}

    // The service of `engine`, or null when the UI was not installed.
    static UiSystem* find(Engine& engine) { return engine.findService<UiSystem>(); }

    Engine& engine() const { return engine_; }
    text::FontLibrary* fonts() const { return fonts_; }

    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);
    const std::vector<Canvas*>& canvases() const { return canvases_; }

    // The canvases that are drawn on their own (root canvases and nested ones that override the
    // sorting), active, back to front: by sort order, then in the order they were enabled.
    // Reuses its storage, so calling it every frame does not allocate.
    const std::vector<Canvas*>& drawOrder();

    // Screen pixels per canvas unit of the first root canvas (1 without one).
    float primaryScaleFactor();

    // Sizes every root canvas from the screen; run before layout each frame.
    void refreshCanvasSizes();

    // The learner's text size as a factor of every text's own size (1, 1.25, 1.5). A text that
    // would no longer fit its rectangle grows only as far as it fits (never below its own size).
    float textScale() const { return textScale_; }
    void setTextScale(float scale) {
        if (scale == textScale_ || !(scale > 0)) return;
        textScale_ = scale;
        ++textScaleRevision_;
        noteVisibleChange();
    }
    // Bumped by every change of the text scale or the style (texts compare it to lay out again).
    std::uint64_t textScaleRevision() const { return textScaleRevision_; }

    const UiStyle& style() const { return style_; }
    // Texts lay out again (their colours may be swapped).
    void setStyle(const UiStyle& style) {
        style_ = style;
        ++textScaleRevision_;
        noteVisibleChange();
    }

    std::uint64_t changeCount() const { return changeCount_; }
    void noteVisibleChange() { ++changeCount_; }
    // The same on the service of `engine`; nothing without the service.
    static void noteVisibleChange(Engine& engine) {
        if (auto* ui = find(engine)) ui->noteVisibleChange();
    }

private:
    Engine& engine_;
    text::FontLibrary* fonts_;
    std::vector<Canvas*> canvases_;
    std::vector<Canvas*> order_;
    std::uint64_t changeCount_ = 1;
    UiStyle style_;
    float textScale_ = 1;
    std::uint64_t textScaleRevision_ = 0;
};

}  // namespace engine::ui
