/*
 * Signs a learner in with an id and password, or lets them go on offline, and moves the app's
 * current identity and progress over. A result code of 0 leads to CompleteSignIn(), either
 * directly or after asking whether the offline learner's progress should join the account. That
 * progress must be read before the switch, because switching replaces the shared GlobalState
 * records it comes from. CompleteSignIn() then stores the session, merges what was agreed, hides
 * the dialog and requests a sync. Messages to the learner go through one dialog that start()
 * creates.
 */
#include "app/account/SignInController.h"

#include <nlohmann/json.hpp>

#include <array>
#include <limits>
#include <memory>
#include <string_view>
#include <utility>

#include "app/account/GuestProgressController.h"
#include "app/account/NetworkSettings.h"
#include "app/account/ProgressSync.h"
#include "app/account/ProgressSyncRecord.h"
#include "app/account/ProgressSyncReviews.h"
#include "app/account/SignInHost.h"
#include "app/account/UtilNetwork.h"
#include "app/navigation/ModalController.h"
#include "app/navigation/NodeNames.h"
#include "app/navigation/PlainModalController.h"
#include "app/navigation/SceneController.h"
#include "app/review/ReviewDeck.h"
#include "app/state/GlobalState.h"
#include "app/state/StorageError.h"
#include "app/state/UtilGUILang.h"
#include "app/state/UtilLocalStorage.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneTree.h"
#include "engine/core/Time.h"
#include "engine/platform/Browser.h"
#include "engine/platform/HttpClient.h"

namespace {

// The review deck of the learner who is current now; null without one.
review::ReviewStore* currentReviewDeck() {
    review::ReviewDeck* deck = review::ReviewDeck::bound();
    return deck ? deck->current() : nullptr;
}

// For log lines: a missing value appears as the word null rather than as nothing.
std::string textOr(const std::optional<std::string>& value, const char* fallback = "null") {
    return value ? *value : std::string(fallback);
}

// The progress of the learner now in GlobalState::gAuth, made new (at the category choice) and
// saved when the learner has none yet.
std::shared_ptr<Progress> currentLearnersProgress() {
    // No learner is named in this call, so callers have to set GlobalState::gAuth first; otherwise
    // the progress would be looked up for the learner being left.
    std::unique_ptr<Progress> progress = UtilLocalStorage::LoadStorage<Progress>("Progress");
    if (!progress) {
        progress = std::make_unique<Progress>(Progress::NewLearner());
        UtilLocalStorage::SaveStorage(*progress);
    }
    return std::shared_ptr<Progress>(std::move(progress));
}

}  // namespace

// ---- Set-up and keys ----------------------------------------------------------------------------

void SignInController::start() {
    engine::Node* canvas = engine().scenes().findByName(nodes::Canvas);
    if (!canvas || !PlainModalContent) {
        // _plainModal stays empty in this case, and showMessage() then writes its messages to the
        // log only.
        engine::Log::error("SignInController: no Canvas or message content; sign-in messages cannot be shown");
        return;
    }
    // Created once and kept; showMessage() puts the text in and shows this same dialog each time.
    _plainModal = ModalController::CreateModal(*canvas, *PlainModalContent, kTitle, false, false);
}

void SignInController::update() {
    // The flags outlast the focus: they are cleared only when a key or the on-screen keyboard is
    // handled, so Enter still counts if the field has lost focus by then.
    if (UserIdField && UserIdField->isFocused()) inputIDFocused = true;
    if (UserPWField && UserPWField->isFocused()) inputPWFocused = true;
    // An end-edit handler has already acted in this frame; going on would handle the same key
    // press twice.
    if (engine().time().frameCount() == _handledFrame) return;
    const engine::Input& input = engine().input();
    const bool enter = input.keyDown(engine::Key::Return) || input.keyDown(engine::Key::KeypadEnter);
    // The id field is tested first, so with both flags set Enter moves to the password instead of
    // signing in. Tab counts only here.
    if (inputIDFocused && (enter || input.keyDown(engine::Key::Tab))) {
        moveToPassword();
        inputIDFocused = false;
    } else if (inputPWFocused && enter) {
        inputPWFocused = false;
        OnVelkorSignIn();
    }
}

void SignInController::moveToPassword() {
    if (!UserPWField) return;
    UserPWField->select();
    UserPWField->activateInputField();
}

void SignInController::UserIdOnEndEdit() {
    // Only for on-screen keyboards; keys of a physical keyboard are handled in update().
    if (!UserIdField || !UserIdField->hasOnScreenKeyboard()) return;
    const engine::ui::KeyboardStatus status = UserIdField->keyboardStatus();
    engine::Log::info(std::string("[UserIdOnEndEdit] status: ") + engine::ui::toString(status));
    // Editing also ends when the keyboard is dismissed in some other way, and that must not move
    // the learner on.
    if (status != engine::ui::KeyboardStatus::Done) return;
    // Tells update() to skip its key handling for the rest of this frame.
    _handledFrame = engine().time().frameCount();
    inputIDFocused = false;
    moveToPassword();
}

void SignInController::UserPwOnEndEdit() {
    if (!UserPWField || !UserPWField->hasOnScreenKeyboard()) return;
    const engine::ui::KeyboardStatus status = UserPWField->keyboardStatus();
    engine::Log::info(std::string("[UserPwOnEndEdit] status: ") + engine::ui::toString(status));
    if (status != engine::ui::KeyboardStatus::Done) return;
    // Without this mark, a Return seen by update() in the same frame could send a second sign-in
    // request.
    _handledFrame = engine().time().frameCount();
    inputPWFocused = false;
    OnVelkorSignIn();
}

// ---- Sign-in ------------------------------------------------------------------------------------

std::string SignInController::MessageTranslation(const char* korean) {
    // Maps each message to its key in the GUI text table. A new message needs a row here, or it is
    // shown without a translation.
    static constexpr std::array<std::pair<const char*, const char*>, 5> kKeys{{
        {kNoId, "n_signin_no_id"},
        {kNoPassword, "n_signin_no_password"},
        {kNetworkFailed, "n_signin_network"},
        {kServiceError, "n_signin_error"},
        {kWrongCredentials, "n_signin_wrong"},
    }};
    const LANGCODE lang = GlobalState::LearnerLanguage();
    // The message itself is already Korean, so a Korean learner gets no second line.
    if (lang == LANGCODE::KOR) return {};
    // Compares the characters, not the pointers, so an equal text from elsewhere matches as well.
    for (const auto& [message, key] : kKeys)
        if (std::string_view(message) == korean) return FindGUIText(GlobalState::gGUITextData, key, lang);
    return {};
}

void SignInController::showMessage(const char* message) {
    auto* plain = PlainModalContent ? PlainModalContent->getComponent<PlainModalController>() : nullptr;
    // The text is set on the content before SetContents() passes that content to the dialog.
    if (plain) plain->SetMessage(message, MessageTranslation(message));
    if (!_plainModal || !PlainModalContent) {
        engine::Log::warning(std::string("SignInController: no message dialog for: ") + message);
        return;
    }
    _plainModal->SetContents(*PlainModalContent);
    _plainModal->OnShow();
}

void SignInController::OnVelkorSignIn() {
    // A missing widget reads as empty text and so ends in the matching message below, before
    // anything is sent.
    const std::string id = UserID ? UserID->text() : std::string();
    const std::string password = UserPWField ? UserPWField->text() : std::string();
    if (id.empty()) {
        showMessage(kNoId);
        return;
    }
    if (password.empty()) {
        showMessage(kNoPassword);
        return;
    }
    const std::string base = NetworkSettings::MemberServiceAddress();
    // Checked before SignInAddress() puts the id and password into the request, so a refused base
    // receives neither.
    if (!IsAllowedBase(base)) {
        engine::Log::error("Sign-in refused: the member service address " + engine::addressForLog(base) +
                           " is neither https nor on this machine; the password is not sent");
        showMessage(kNetworkFailed);
        return;
    }
    // The answer may come after the dialog has been closed; the handle is then empty and the
    // answer is ignored.
    auto self = handle<SignInController>();
    startRoutine(UtilNetwork::FetchGet(SignInAddress(base, id, password), [self](std::optional<std::string> body) {
        if (self) self->handleAnswer(body);
    }));
}

void SignInController::handleAnswer(const std::optional<std::string>& body) {
    if (!body) {
        engine::Log::warning("Internet Not Available!");
        showMessage(kNetworkFailed);
        return;
    }
    engine::Log::info("Internet Available");
    std::string reason;
    const std::optional<std::int32_t> code = ReadResultCode(*body, &reason);
    if (!code) {
        engine::Log::warning("Sign-in answer not understood: " + reason);
        return;
    }
    switch (*code) {
        case 0: {
            engine::Log::info("로그인 성공");
            const std::string id = UserID ? UserID->text() : std::string();
            // An answer without a usable session still signs the learner in, but then no question
            // is asked and no session is stored.
            std::optional<SyncSession> session = ReadSession(*body);
            if (session) {
                const std::optional<SyncSession> before = LoadSyncSession(id);
                // ReadSession() always starts with false, so the earlier mark is carried over from
                // the stored session; otherwise each new token would bring the question back.
                session->guestAsked = before && before->guestAsked;
            }
            // The offline learner's progress as it is before the switch: what this device would add.
            // The question comes before the switch, in the language this learner uses here.
            const bool fromOffline = GlobalState::gAuth && GlobalState::gAuth->type == NetworkStatus::offline;
            // Stays empty unless the current learner is offline. HasStudied() is then false and
            // the question is skipped.
            progress_sync::SyncState guest = fromOffline && GlobalState::gProgress
                                                 ? SyncStateOf(*GlobalState::gProgress)
                                                 : progress_sync::SyncState{};
            // The offline learner's review answers go with it (the deck is still the offline one).
            if (fromOffline)
                if (const review::ReviewStore* deck = currentReviewDeck()) AddReviewLog(*deck, guest);
            // Asked only when there is a session, since the session is what remembers that the
            // question was put.
            if (session && !session->guestAsked && HasStudied(guest)) {
                // The sign-in is not finished at this point: the dialog's answer calls
                // CompleteSignIn() later.
                AskAboutGuestProgress(id, *session, guest);
                break;
            }
            CompleteSignIn(id, session, nullptr);
            break;
        }
        case 1102: showMessage(kServiceError); break;
        case 5000: showMessage(kWrongCredentials); break;
        default:
            // Codes without a case of their own are only logged, and the learner stays as they
            // were.
            engine::Log::info("Sign-in answer with resultCode " + std::to_string(*code) + ": nothing to do");
            break;
    }
}

void SignInController::OnOfflineSignIn() {
    const std::string id = UserID ? UserID->text() : std::string();
    int scene = 0;
    try {
        // An empty field is passed as no id at all rather than as an empty one.
        scene = UtilLocalStorage::InitAuthProgressAndGetScene(
            NetworkStatus::offline, id.empty() ? std::nullopt : std::optional(id), std::nullopt);
    } catch (const StorageError& e) {
        engine::Log::error(std::string("The offline learner cannot be saved: ") + e.what());
        return;
    }
    // Reuses a scene changer already on the node, so repeated calls do not pile up components.
    auto* changer = node().getComponent<SceneController>();
    if (!changer) changer = &node().addComponent<SceneController>();
    changer->CallSceneWithoutEffect(scene);
}

void SignInController::OpenUrl(const std::string& url) { engine::Browser::of(engine()).openUrl(url); }

SignInHost* SignInController::host() const {
    // The parent may be something other than a SignInHost, or may not be set; both give null, and
    // callers check for it.
    return parentContent ? dynamic_cast<SignInHost*>(parentContent.get()) : nullptr;
}

// ---- Switching learners -------------------------------------------------------------------------

void SignInController::SwitchToOnlineUser(const std::string& userId) {
    // Two records are involved: the marker says which learner is current, and the identity file
    // holds that learner's own data. A StorageError from here goes up to CompleteSignIn(), which
    // catches it.
    const std::string markerName(memberName(UtilLocalStorage::Type::Auth));
    std::unique_ptr<Auth> marker = UtilLocalStorage::LoadStorage<Auth>(markerName);
    if (!marker) marker = std::make_unique<Auth>();
    // Only these two fields are replaced; whatever else the loaded marker holds is written back
    // with it.
    marker->userId = userId;
    marker->type = NetworkStatus::online;
    UtilLocalStorage::SaveStorage(*marker, markerName);

    // The file name is derived from the type and id, so each account has an identity record of its
    // own.
    const std::string identityName = UtilLocalStorage::IdentityFileName("Auth", NetworkStatus::online, userId);
    std::unique_ptr<Auth> identity = UtilLocalStorage::LoadStorage<Auth>(identityName);
    if (!identity) {
        identity = std::make_unique<Auth>();
        identity->type = NetworkStatus::online;
        identity->userId = userId;
    }
    engine::Log::info("[to online] Auth type: " + std::string(memberName(marker->type)) +
                      ", userId: " + textOr(marker->userId));
    engine::Log::info("[to online] userId: " + textOr(identity->userId) +
                      ", profileImage: " + textOr(identity->profileImage));
    // Must come before currentLearnersProgress(), which loads the progress of whoever is in gAuth.
    GlobalState::gAuth = std::shared_ptr<Auth>(std::move(identity));
    // Saved even when it was just loaded, so that a first sign-in on this device leaves an
    // identity file behind.
    UtilLocalStorage::SaveStorage(*GlobalState::gAuth, identityName);
    GlobalState::gProgress = currentLearnersProgress();
    if (SignInHost* screen = host()) {
        screen->RefreshAccountArea();
        screen->UpdateProgressOverview();
    }
}

bool SignInController::SwitchToOfflineUser(SignInHost* host) {
    // Handles storage failures itself, unlike the switch to an account: the caller gets false and
    // the screen is not refreshed.
    try {
        const std::string markerName(memberName(UtilLocalStorage::Type::Auth));
        std::unique_ptr<Auth> marker = UtilLocalStorage::LoadStorage<Auth>(markerName);
        if (!marker) marker = std::make_unique<Auth>();
        marker->type = NetworkStatus::offline;
        // The offline marker carries no account id; one left over would still name the learner who
        // signed out.
        marker->userId.reset();
        UtilLocalStorage::SaveStorage(*marker, markerName);

        const std::string offlineName =
            UtilLocalStorage::IdentityFileName("Auth", NetworkStatus::offline, std::nullopt);
        std::unique_ptr<Auth> identity = UtilLocalStorage::LoadStorage<Auth>(offlineName);
        if (!identity) {
            // Set-up writes it; without it the learner goes on as a new offline learner, saved now
            // so that the next start finds it.
            engine::Log::warning(offlineName + " is missing; going on with a new offline learner");
            identity = std::make_unique<Auth>();
            identity->type = NetworkStatus::offline;
            // The new learner keeps the language in use, so the interface does not change language
            // on sign-out.
            if (GlobalState::gAuth) identity->langCode = GlobalState::gAuth->langCode;
            UtilLocalStorage::SaveStorage(*identity, offlineName);
        }
        engine::Log::info("[to offline] Auth type: " + std::string(memberName(marker->type)) +
                          ", userId: " + textOr(marker->userId));
        engine::Log::info("[to offline] userId: " + textOr(identity->nickname) +
                          ", profileImage: " + textOr(identity->profileImage));
        // The same order as in the online switch: the identity first, then the progress that
        // depends on it.
        GlobalState::gAuth = std::shared_ptr<Auth>(std::move(identity));
        GlobalState::gProgress = currentLearnersProgress();
    } catch (const StorageError& e) {
        engine::Log::error(std::string("Sign-out: the offline learner's records cannot be read: ") + e.what());
        return false;
    }
    // Runs after both records are replaced, so the screen reads the offline learner's data.
    if (host) {
        host->RefreshAccountArea();
        host->UpdateProgressOverview();
    }
    return true;
}

// ---- Addresses and answers ----------------------------------------------------------------------

std::string SignInController::SignInAddress(std::string_view base, std::string_view id, std::string_view password) {
    // Trailing slashes are cut because the path added next begins with one; a base with or without
    // them gives the same address.
    std::string address(base);
    while (!address.empty() && address.back() == '/') address.pop_back();
    address += "/api/member/security/";
    // A slash or question mark in the id or password would otherwise split the path differently,
    // so each is escaped on its own.
    address += UtilNetwork::EscapePathSegment(id);
    address += '/';
    address += UtilNetwork::EscapePathSegment(password);
    address += "/json";
    return address;
}

bool SignInController::IsAllowedBase(std::string_view base) { return engine::isHttpsOrLoopback(base); }

void SignInController::openLearnersPlace() {
    // With a parent, the surrounding screen is refreshed during the switch and no scene change is
    // needed.
    if (parentContent) return;
    // On the start screen nothing else shows the new learner: open where that learner was.
    const int location = GlobalState::gProgress && GlobalState::gProgress->Location
                             ? *GlobalState::gProgress->Location
                             : static_cast<int>(LOCATION::Category);
    // Some locations may have no scene; the result is then empty and the learner stays on the
    // current screen.
    const std::optional<int> scene = UtilLocalStorage::SceneOfLocation(location);
    auto* changer = node().getComponent<SceneController>();
    if (!changer) changer = &node().addComponent<SceneController>();
    if (scene) changer->CallSceneWithoutEffect(*scene);
}

// The last stage of each successful sign-in. A null guest means that nothing is merged, be it
// because there was nothing to add, the learner declined, or the question could not be shown.
void SignInController::CompleteSignIn(const std::string& userId, std::optional<SyncSession> session,
                                      const progress_sync::SyncState* guest) {
    // If the switch fails, the steps below are skipped: no session is saved, nothing is merged,
    // and the dialog stays open.
    try {
        SwitchToOnlineUser(userId);
    } catch (const StorageError& e) {
        engine::Log::error(std::string("Sign-in: the learner's records cannot be switched: ") + e.what());
        return;
    }
    // Has to precede the sync request near the end, which loads the session by this id and gives
    // up without one. It also stores whether the guest question was answered.
    if (session) SaveSyncSession(userId, *session);
    // gProgress is the account's record by now, so the offline learner's state is merged into it
    // and saved only if that changed something.
    if (guest && GlobalState::gProgress && ApplySyncState(*guest, *GlobalState::gProgress)) {
        UtilLocalStorage::SaveProgress();
        if (SignInHost* shown = host()) shown->UpdateProgressOverview();
    }
    // The deck is the account's now: the added progress brings its review answers along.
    if (guest)
        if (review::ReviewStore* deck = currentReviewDeck()) ApplyReviewLog(*guest, *deck);
    if (modalController) modalController->OnHide(modalController->modal ? *modalController->modal : node());
    // Emptied so that the id and password do not linger in a dialog that is hidden and may be
    // shown again.
    if (UserIdField) UserIdField->setText({});
    if (UserPWField) UserPWField->setText({});
    // Comes after the merge, so the progress just added goes to the service in the first sync.
    ProgressSync::RequestFor(engine());
    // Last, because on the start screen this changes the scene.
    openLearnersPlace();
}

void SignInController::AskAboutGuestProgress(const std::string& userId, const SyncSession& session,
                                             const progress_sync::SyncState& guest) {
    engine::Node* canvas = engine().scenes().findByName(nodes::Canvas);
    const engine::Node* content = engine().resources().findTemplate(GuestProgressController::kTemplatePath);
    // Both the canvas and the template are needed; lacking either, the handle stays empty and the
    // fallback below takes over.
    engine::Handle<ModalController> dialog = canvas && content
                                                 ? ModalController::CreateModal(*canvas, *content, kTitle, true, false)
                                                 : engine::Handle<ModalController>();
    // Searched in the dialog's own instance of the content, not in the template, since the answer
    // comes from the instance on screen.
    GuestProgressController* question =
        dialog && dialog->contentInstance()
            ? dialog->contentInstance()->getComponentInChildren<GuestProgressController>()
            : nullptr;
    if (!question) {
        // Without the question nothing is merged and nothing is marked: the offline records
        // stay, and the learner is asked at the next sign-in.
        engine::Log::error("SignInController: the guest progress question cannot be shown");
        CompleteSignIn(userId, session, nullptr);
        return;
    }
    const engine::Handle<SignInController> self = handle<SignInController>();
    // Everything is captured by value: session and guest refer to locals of handleAnswer(), which
    // has returned long before the learner answers.
    question->onAnswer = [self, userId, session, guest](bool add) {
        engine::Log::info(add ? "Guest progress: added to the account" : "Guest progress: kept apart");
        if (!self) return;
        // Captures are const in this lambda, so the mark is set on a copy. It is set for a yes and
        // a no alike, and neither is asked again.
        SyncSession asked = session;
        asked.guestAsked = true;
        // Points at the lambda's own copy of the guest state, which CompleteSignIn() reads during
        // this call only.
        self->CompleteSignIn(userId, asked, add ? &guest : nullptr);
    };
}

std::optional<SyncSession> SignInController::ReadSession(std::string_view body) {
    const nlohmann::json answer = nlohmann::json::parse(body.begin(), body.end(), nullptr, false);
    // Covers text that is not JSON as well: parsing with exceptions off gives a discarded value,
    // which is not an object.
    if (!answer.is_object()) return std::nullopt;
    const auto token = answer.find("sessionToken");
    const auto expires = answer.find("sessionExpires");
    // Both fields must be present and of the right type, and the token exactly 64 characters long.
    // Anything else counts as no session, not as a failed sign-in.
    if (token == answer.end() || !token->is_string() || token->get_ref<const std::string&>().size() != 64 ||
        expires == answer.end() || !expires->is_number_integer())
        return std::nullopt;
    return SyncSession{token->get<std::string>(), expires->get<std::int64_t>(), false};
}

std::optional<std::int32_t> SignInController::ReadResultCode(std::string_view body, std::string* reason) {
    // Stores the cause only if the caller asked for one, so each check below can leave in a single
    // line.
    auto fail = [reason](const char* why) -> std::optional<std::int32_t> {
        if (reason) *reason = why;
        return std::nullopt;
    };
    const nlohmann::json answer = nlohmann::json::parse(body.begin(), body.end(), nullptr, false);
    if (answer.is_discarded()) return fail("not JSON");
    if (!answer.is_object()) return fail("not a JSON object");
    const auto found = answer.find("resultCode");
    if (found == answer.end()) return fail("no resultCode");
    // The text "0" and the fraction 0.0 are both rejected; only a JSON integer counts.
    if (!found->is_number_integer()) return fail("resultCode is not an integer");
    const auto value = found->get<std::int64_t>();
    // Read as 64 bits and checked before narrowing: 4294967296 cut down to 32 bits would be 0,
    // which handleAnswer() takes as success.
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return fail("resultCode is out of range");
    return static_cast<std::int32_t>(value);
}
