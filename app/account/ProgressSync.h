// The sync of a signed-in learner's progress with the member service: the progress record's synced
// part (ProgressSyncRecord.h) goes to the service with the session's token (SyncSession.h), the
// merged state comes back and is written into the record through its one save. It runs after a
// sign-in, when a study step is done and at start; it lives on a node kept across scene loads, so
// a screen change does not cut a sync short. An unreachable service changes nothing: the sync is
// tried again a minute later and at the next occasion. A refused token is forgotten (the learner
// syncs again after the next sign-in).
#pragma once

#include <cstddef>
#include <functional>

#include "engine/core/Component.h"

namespace engine {
class Engine;
}

class ProgressSync : public engine::ComponentOf<ProgressSync> {
public:
    static constexpr const char* kPath = "/api/member/progress";
    static constexpr const char* kNodeName = "ProgressSync";
    static constexpr double kRetrySeconds = 60;

    enum class Outcome { NotSignedIn, Merged, Unreachable, Refused };

    // The engine's one sync, made with its kept node at the first call.
    static ProgressSync& Of(engine::Engine& engine);
    // Of(engine).Request(): the call the screens make.
    static void RequestFor(engine::Engine& engine);

    // Syncs the current learner now, or once the sync under way has ended.
    void Request();

    // After every attempt: what came of it.
    std::function<void(Outcome)> onFinished;
    std::size_t finishedCount() const { return _finished; }
    bool busy() const { return _running; }

private:
    void begin();
    void finish(Outcome outcome);

    bool _running = false;
    bool _again = false;
    bool _retryPlanned = false;
    std::size_t _finished = 0;
};
