// Puts the UI into an engine: the UI state and font library, layout in the Layout stage, pointer
// and key dispatch in the Input stage, and the draw list in the Draw stage (read by the backend as
// engine.findService<ui::UiRenderer>()->drawList()). The font library is the caller's and must
// outlive the engine's frames.
#pragma once

namespace engine {
class Engine;
namespace text {
class FontLibrary;
}
}  // namespace engine

namespace engine::ui {

class UiSystem;

UiSystem& install(Engine& engine, text::FontLibrary& fonts);

}  // namespace engine::ui
