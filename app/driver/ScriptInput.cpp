/*
 * The route is picked once, at construction: with a headless backend each add call goes straight
 * to its queue and the buffers here stay empty; otherwise events collect in the buffers until
 * runStage hands them over in the next Input stage.
 */
#include "app/driver/ScriptInput.h"

#include <stdexcept>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/ui/EventSystem.h"

ScriptInput::ScriptInput(engine::Engine& engine)
    : engine_(engine), headless_(dynamic_cast<engine::HeadlessBackend*>(&engine.backend())) {
    if (headless_) return;
    // Hooked in after the UI's event system, every event would arrive a frame late and be
    // dropped with that frame's input: taps would silently do nothing.
    if (engine::ui::EventSystem::find(engine))
        throw std::logic_error("the script driver must be made before the UI is installed");
    engine_.addSystem(engine::FrameStage::Input, *this);
}

ScriptInput::~ScriptInput() {
    // Mirrors the constructor's condition, since only the non-headless route registered a
    // reference to this object with the engine.
    if (!headless_) engine_.removeSystem(*this);
}

void ScriptInput::pressKey(engine::Key key) {
    if (headless_) headless_->queueKey(key);
    else keys_.push_back(key);
}

void ScriptInput::addText(std::string utf8) {
    if (headless_) headless_->queueText(std::move(utf8));
    else text_ += utf8;
}

void ScriptInput::addPointerEvent(const engine::PointerEvent& event) {
    if (headless_) headless_->queuePointer(event);
    else pointer_.push_back(event);
}

// Delivers by kind, keys then text then pointer events, whatever order they were added in.
// Clearing afterwards makes each event arrive in one frame only.
void ScriptInput::runStage(engine::FrameStage stage, engine::Engine& engine) {
    if (stage != engine::FrameStage::Input) return;
    engine::Input& input = engine.input();
    for (engine::Key key : keys_) input.pressKey(key);
    if (!text_.empty()) input.addText(text_);
    for (const auto& event : pointer_) input.addPointerEvent(event);
    keys_.clear();
    text_.clear();
    pointer_.clear();
}
