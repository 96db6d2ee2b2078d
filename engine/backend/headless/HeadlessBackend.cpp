/*
 * Hands queued input to the engine once per poll, counts presented frames, and paints a capture
 * from the draw list of whichever engine presented last. Without a present, or without a UI
 * renderer in that engine, it paints an empty list.
 */
#include "engine/backend/headless/HeadlessBackend.h"

#include "engine/core/Engine.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/DrawListRaster.h"
#include "engine/ui/UiRenderer.h"

namespace engine {

HeadlessBackend::HeadlessBackend(double frameStep) : frameStep_(frameStep) {
    keys_.reserve(8);
    pointer_.reserve(16);
}

void HeadlessBackend::setScreenSize(int width, int height) {
    screen_.width = width;
    screen_.height = height;
    screen_.safeArea = {0, 0, static_cast<float>(width), static_cast<float>(height)};
}

void HeadlessBackend::pollInput(Engine& engine) {
    Input& input = engine.input();
    for (Key key : keys_) input.pressKey(key);
    for (const PointerEvent& event : pointer_) input.addPointerEvent(event);
    if (!text_.empty()) input.addText(text_);
    // Composition is a state, not an event: it is sent only when it differs from the engine's, and
    // is not cleared below.
    if (input.composition() != composition_) input.setComposition(composition_);
    keys_.clear();
    pointer_.clear();
    text_.clear();
}

void HeadlessBackend::present(Engine& engine) {
    ++presented_;
    // A plain pointer, so the engine must outlive later captures.
    presentedBy_ = &engine;
}

ScreenPixels HeadlessBackend::captureScreen() {
    ScreenPixels capture{screen_.width, screen_.height, {}};
    const ui::UiRenderer* renderer = presentedBy_ ? presentedBy_->findService<ui::UiRenderer>() : nullptr;
    DrawList blank;
    capture.rgb = ui::rasterizeDrawList(renderer ? renderer->drawList() : blank, screen_.width, screen_.height);
    return capture;
}

}  // namespace engine
