/*
 * Sends the signed-in learner's progress and review answers to the member service and writes the
 * merged answer into the local records. begin() collects and posts, the reply callback applies
 * what came back, and finish() closes the attempt, plans a retry and reports the outcome. A
 * request made while an attempt is under way is only noted, and finish() starts it afterwards. The
 * component can vanish during the wait, so the callbacks hold a handle and stop when it is empty.
 */
#include "app/account/ProgressSync.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

#include "app/account/NetworkSettings.h"
#include "app/account/ProgressSyncRecord.h"
#include "app/account/ProgressSyncReviews.h"
#include "app/account/SignInHost.h"
#include "app/account/SyncSession.h"
#include "app/account/UtilNetwork.h"
#include "app/review/ReviewDeck.h"
#include "app/state/GlobalState.h"
#include "app/state/UtilLocalStorage.h"
#include "app/sync/SyncStateJson.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneTree.h"

namespace {

// The current learner's account id when an account is signed in.
std::optional<std::string> onlineLearner() {
    const auto& auth = GlobalState::gAuth;
    // An online identity with a missing or empty id counts as not signed in, since the session is
    // looked up by that id.
    if (!auth || auth->type != NetworkStatus::online || !auth->userId || auth->userId->empty()) return std::nullopt;
    return auth->userId;
}

// The deck of the learner in front of the app (the identity signed in), when there is one.
review::ReviewStore* currentDeck() {
    review::ReviewDeck* deck = review::ReviewDeck::bound();
    return deck ? deck->current() : nullptr;
}

}  // namespace

ProgressSync& ProgressSync::Of(engine::Engine& engine) {
    if (auto* found = engine.scenes().findComponent<ProgressSync>(engine::IncludeInactive::Yes)) return *found;
    engine::Node& root = engine.createNode(kNodeName);
    // At once, not when it starts: a scene load may come first (the start screen goes on at once).
    engine.scenes().keepAcrossLoads(root);
    return root.addComponent<ProgressSync>();
}

void ProgressSync::RequestFor(engine::Engine& engine) { Of(engine).Request(); }

void ProgressSync::Request() {
    if (_running) {
        // A flag, not a counter: three requests during one attempt lead to a single further
        // attempt.
        _again = true;
        return;
    }
    begin();
}

void ProgressSync::begin() {
    const std::optional<std::string> learner = onlineLearner();
    const std::optional<SyncSession> session = learner ? LoadSyncSession(*learner) : std::nullopt;
    // Ends before _running is set and before anything is sent; without a token or a record there
    // is nothing to sync.
    if (!learner || !session || !GlobalState::gProgress) {
        finish(Outcome::NotSignedIn);
        return;
    }
    _running = true;
    progress_sync::SyncState mine = SyncStateOf(*GlobalState::gProgress);
    if (const review::ReviewStore* deck = currentDeck()) AddReviewLog(*deck, mine);
    const nlohmann::json body{{"learner", *learner}, {"progress", progress_sync::ToJson(mine)}};
    const engine::Handle<ProgressSync> self = handle<ProgressSync>();
    const std::string id = *learner;
    // The replace handler turns invalid UTF-8 in the record into a replacement character; with the
    // default handler dump() would throw.
    startRoutine(UtilNetwork::PostJson(
        NetworkSettings::MemberServiceAddress() + kPath,
        body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), session->token,
        [self, id](std::optional<UtilNetwork::Reply> reply) {
            if (!self) return;
            if (!reply) {
                engine::Log::warning(
                    "Progress sync: the member service is unreachable; nothing changed, tried again later");
                self->finish(Outcome::Unreachable);
                return;
            }
            // With exceptions off, a body that is not JSON gives a discarded value. It is no
            // object, so it falls into the refusal below.
            const nlohmann::json answer = nlohmann::json::parse(reply->body, nullptr, false);
            // Uses the id captured at the start, so a learner who has signed in meanwhile keeps
            // their own token.
            if (reply->status == 401) ForgetSyncSession(id);
            if (reply->status != 200 || !answer.is_object() || !answer.contains("progress")) {
                const std::string why = answer.is_object() && answer.contains("error") && answer["error"].is_string()
                                            ? answer["error"].get<std::string>()
                                            : "no merged progress in the answer";
                engine::Log::warning("Progress sync refused (HTTP " + std::to_string(reply->status) + "): " + why);
                self->finish(Outcome::Refused);
                return;
            }
            std::string why;
            const std::optional<progress_sync::SyncState> merged = progress_sync::FromJson(answer["progress"], why);
            if (!merged) {
                engine::Log::warning("Progress sync: the merged progress does not read: " + why);
                self->finish(Outcome::Refused);
                return;
            }
            // The learner may have signed out while the answer was on its way.
            if (onlineLearner() != id) {
                // An empty optional also differs from id, so a sign-out and a change of account
                // both end here, with the records now in front left untouched.
                self->finish(Outcome::Merged);
                return;
            }
            // Applied to the record as it is now, not as it was sent, so steps done during the
            // wait are merged too. It is saved only when something changed.
            if (GlobalState::gProgress && ApplySyncState(*merged, *GlobalState::gProgress)) {
                UtilLocalStorage::SaveProgress();
                // The settings screen, when it is open, shows the progress that came in.
                if (auto* host = self->engine().scenes().findComponent<SignInHost>()) host->UpdateProgressOverview();
            }
            if (review::ReviewStore* deck = currentDeck()) {
                if (const std::optional<int> added = ApplyReviewLog(*merged, *deck); added && *added > 0)
                    engine::Log::info("Progress sync: " + std::to_string(*added) +
                                      " review answers from another device added to the deck");
            }
            engine::Log::info("Progress sync: merged");
            self->finish(Outcome::Merged);
        }));
}

void ProgressSync::finish(Outcome outcome) {
    _running = false;
    ++_finished;
    // While one retry is waiting, further unreachable attempts add no second timer.
    if (outcome == Outcome::Unreachable && !_retryPlanned) {
        _retryPlanned = true;
        const engine::Handle<ProgressSync> self = handle<ProgressSync>();
        // The handle is a parameter, not a capture: parameters are copied into the coroutine's
        // frame, while captures would die with the temporary lambda before the wait is over.
        startRoutine([](engine::Handle<ProgressSync> sync) -> engine::Routine {
            co_await engine::WaitSeconds{ProgressSync::kRetrySeconds};
            if (!sync) co_return;
            // Cleared before the request, so that this attempt can plan the next retry if it fails
            // as well.
            sync->_retryPlanned = false;
            sync->Request();
        }(self));
    }
    if (onFinished) onFinished(outcome);
    if (_again) {
        // Cleared before begin(), which can reach finish() at once when nobody is signed in; with
        // the flag still set the two would call each other without end.
        _again = false;
        begin();
    }
}
