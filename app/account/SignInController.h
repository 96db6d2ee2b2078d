// The sign-in dialog's content: an id and a password field, the sign-in button (also reached with
// Return or keypad Enter, Tab moving from the id to the password) and the button that goes on
// without an account. A sign-in asks the member service "/api/member/security/{id}/{password}/json"
// below its base address (NetworkSettings::MemberServiceAddress) and, on resultCode 0, makes that
// account's learner current, keeps the session the answer carries for the progress sync
// (ProgressSync.h), asks once whether this device's offline progress goes into the account, and
// syncs. This class also owns the switch back to the offline learner.
//
// The password is read from its field and put into the address only: it is never stored, never
// logged, and the address is never logged either. A base address that is not https is refused
// unless its host is the loopback, so the password never crosses a network in clear; the transfer
// checks the same of the connection it makes, and a redirect ends the sign-in as unreachable
// rather than carrying the password on to an address nobody chose.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/account/SyncSession.h"
#include "app/sync/SyncState.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

class ModalController;
class SignInHost;

class SignInController : public engine::ComponentOf<SignInController> {
public:
    static constexpr const char* kTitle = "Tovi ･ Velkor Login";
    static constexpr const char* kPathFormat = "/api/member/security/{0}/{1}/json";

    // The dialog's messages, in Korean; a learner of another language reads theirs under it (the
    // interface texts of the same name).
    static constexpr const char* kNoId = "아이디가 입력되지 않았습니다.";
    static constexpr const char* kNoPassword = "비밀번호가 입력되지 않았습니다.";
    static constexpr const char* kNetworkFailed = "로그인에 실패했습니다. 네트워크 상태를 확인해 보세요.";
    static constexpr const char* kServiceError = "로그인 중 에러가 발생하였습니다. 다시 시도 해 주세요.";
    static constexpr const char* kWrongCredentials = "아이디 또는 비밀번호가 일치하지 않습니다.";
    // A message in the learner's language, shown under the Korean one: empty for a Korean learner
    // and where the interface texts have none.
    static std::string MessageTranslation(const char* korean);

    // ---- Inputs set by the layout.
    engine::Handle<engine::ui::Text> UserID;  // shows the id as typed; the id is read from here
    engine::Handle<engine::ui::InputField> UserIdField;
    engine::Handle<engine::ui::InputField> UserPWField;
    engine::Handle<engine::Node> PlainModalContent;  // carries a PlainModalController
    // ---- Set by the host screen (none on the start screen).
    engine::Handle<ModalController> modalController;
    engine::Handle<engine::Component> parentContent;  // a component that is a SignInHost

    void UserIdOnEndEdit();
    void UserPwOnEndEdit();
    void OnVelkorSignIn();
    void OnOfflineSignIn();
    void SwitchToOnlineUser(const std::string& userId);
    void OpenUrl(const std::string& url);

    // The switch back to the offline learner (the settings screen's sign-out); `host` (may be
    // null) is refreshed. Returns false, changing nothing, when the records cannot be read.
    static bool SwitchToOfflineUser(SignInHost* host);

    // The sign-in address for `base`: both values percent-encoded as one path segment each.
    static std::string SignInAddress(std::string_view base, std::string_view id, std::string_view password);
    // https, or http to a loopback host (127.0.0.0/8, ::1, localhost); anything else is refused.
    static bool IsAllowedBase(std::string_view base);
    // The resultCode of an answer, or none (with the reason) when it is not a JSON object with
    // a 32-bit integer resultCode.
    static std::optional<std::int32_t> ReadResultCode(std::string_view body, std::string* reason = nullptr);
    // The session a successful sign-in hands out with its resultCode, or none when the answer
    // carries none (a service without sessions: the learner then signs in without syncing).
    static std::optional<SyncSession> ReadSession(std::string_view body);

    // Asks once per account, before the switch, whether this device's offline progress `guest`
    // goes into the account (GuestProgressController); the answer completes the sign-in. A
    // question closed without an answer leaves the learner offline and is asked again next time.
    void AskAboutGuestProgress(const std::string& userId, const SyncSession& session,
                               const progress_sync::SyncState& guest);
    // Makes the account's learner current, keeps its session, merges `guest` (may be null) into
    // its progress, closes the dialog, syncs and, on the start screen, opens the learner's place.
    void CompleteSignIn(const std::string& userId, std::optional<SyncSession> session,
                        const progress_sync::SyncState* guest);

    // Focus flags, for tests.
    bool idFocused() const { return inputIDFocused; }
    bool pwFocused() const { return inputPWFocused; }
    engine::Handle<ModalController> plainModal() const { return _plainModal; }

protected:
    void start() override;
    void update() override;

private:
    void showMessage(const char* message);
    void openLearnersPlace();
    void handleAnswer(const std::optional<std::string>& body);
    void moveToPassword();
    SignInHost* host() const;

    engine::Handle<ModalController> _plainModal;
    bool inputIDFocused = false;
    bool inputPWFocused = false;
    // The frame in which an end of editing already moved on or submitted: the same key must not
    // act a second time through the per-frame key handling.
    std::uint64_t _handledFrame = UINT64_MAX;
};
