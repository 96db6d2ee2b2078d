// The order of one frame, written down in one place. Engine::runFrame walks these stages in
// this order; modules (UI, tweens, audio, backends) hook into the stages they own.
//
// Before the first stage the frame's time step is taken from the backend and time (and a fixed
// local clock) advance. In every stage the engine's own part runs first, then the systems
// registered for the stage in the order they were added; the backend presents after the Draw
// systems. Components that woke during a frame start in the Update stage of the next one.
#pragma once

namespace engine {

enum class FrameStage {
    Input,       // last frame's input cleared, backend events into Input; UI pointer and key dispatch
    Update,      // per component, in the order they woke: start (once), then update
    Routines,    // resume routines waiting on seconds, next frame or a condition
    TimedCalls,  // run due timed calls, in due time then scheduling order (see TimedCallQueue)
    Tweens,      // advance tweens
    Layout,      // two-pass layout of dirty UI
    Draw,        // build the draw list; the backend presents it
    EndOfFrame,  // resume routines waiting for the end of the frame
    Destroy,     // deferred destroys take effect: onDisable, onDestroy, then freed
    SceneLoad,   // a pending scene load replaces the scene (a background load counts down here)
};

inline constexpr FrameStage kFrameStages[] = {
    FrameStage::Input,  FrameStage::Update, FrameStage::Routines,   FrameStage::TimedCalls, FrameStage::Tweens,
    FrameStage::Layout, FrameStage::Draw,   FrameStage::EndOfFrame, FrameStage::Destroy,    FrameStage::SceneLoad,
};

}  // namespace engine
