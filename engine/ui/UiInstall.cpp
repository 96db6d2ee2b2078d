/*
 * Registers the UI's services with an engine and hooks event dispatch, layout and drawing into
 * their frame stages.
 */
#include "engine/ui/UiInstall.h"

#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

UiSystem& install(Engine& engine, text::FontLibrary& fonts) {
    // A second call changes nothing: it returns the first UI, ignores `fonts` and registers no
    // system twice.
    if (auto* existing = engine.findService<UiSystem>()) return *existing;
    auto& ui = engine.addService<UiSystem>(engine, &fonts);
    auto& events = engine.addService<EventSystem>(engine);
    auto& layout = engine.addService<LayoutRebuilder>(engine);
    auto& renderer = engine.addService<UiRenderer>(engine);
    engine.addSystem(FrameStage::Input, events);
    engine.addSystem(FrameStage::Layout, layout);
    engine.addSystem(FrameStage::Draw, renderer);
    return ui;
}

}  // namespace engine::ui
