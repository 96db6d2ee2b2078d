// Tells the learner that their progress is not being saved (two saves in a row failed: a full
// disk, a read-only folder) for as long as that lasts: a banner under the header of whatever
// screen is up, the study screens included, put back on every new screen and taken away once a
// save goes through with nothing left unsaved. It floats above the screen and its dialogs and
// lets every touch through, so the learner studies on (the records are kept in memory and
// written as soon as the disk takes them).
#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Handle.h"

namespace engine {
class Node;
}

// The banner's node under the screen's "Canvas", and its text.
inline constexpr char kSaveFailureNoticeNode[] = "SaveFailureNotice";
inline constexpr char kSaveFailureNoticeMessage[] = "Message";

class SaveFailureNotice : public engine::Service, public engine::FrameSystem {
public:
    // Adds the notice to the engine; it follows the bound record store.
    static void install(engine::Engine& engine);

    void runStage(engine::FrameStage stage, engine::Engine& engine) override;

    // Places the banner with `text` on `canvas`; what the notice shows (and the screenshots see).
    static engine::Node& build(engine::Node& canvas, const std::string& text);

private:
    engine::Handle<engine::Node> banner_;
};
