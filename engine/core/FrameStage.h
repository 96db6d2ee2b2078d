// The order of one frame, written down in one place. Engine::runFrame walks these stages in
// this order; modules (UI, tweens, audio, backends) hook into the stages they own.
#pragma once

namespace engine {

enum class FrameStage {
    Input,        // backend events into Input; UI pointer and key dispatch
    Update,       // start (for components not yet started), then update of every active component
    Routines,     // resume routines waiting on seconds, next frame or a condition
    TimedCalls,   // run due timed calls, in due time then scheduling order
    Tweens,       // advance tweens
    Layout,       // two-pass layout of dirty UI
    Draw,         // build the draw list; the backend presents it
    EndOfFrame,   // resume routines waiting for the end of the frame
    Destroy,      // deferred destroys take effect
    SceneLoad,    // a pending scene load replaces the scene
};

inline constexpr FrameStage kFrameStages[] = {
    FrameStage::Input,  FrameStage::Update, FrameStage::Routines,   FrameStage::TimedCalls,
    FrameStage::Tweens, FrameStage::Layout, FrameStage::Draw,       FrameStage::EndOfFrame,
    FrameStage::Destroy, FrameStage::SceneLoad,
};

} // namespace engine
