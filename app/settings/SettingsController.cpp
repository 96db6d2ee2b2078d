/*
 * Fills the settings content and wires up its nested dialogs. The start step makes the three
 * modals from their templates, links them back to this content, hooks the reminder switch and then
 * draws the account area, the reminder time and the progress. Name, reminder time and progress are
 * read from GlobalState at each refresh and not copied here, so a change there shows only after
 * the matching update method runs. Templates, labels and nodes left unset are skipped, and the
 * button of a dialog that was not made does nothing.
 */
#include "app/settings/SettingsController.h"

#include <charconv>

#include "app/account/DropdownController.h"
#include "app/account/SignInController.h"
#include "app/navigation/ModalController.h"
#include "app/navigation/NodeNames.h"
#include "app/navigation/ToggleController.h"
#include "app/settings/AlarmDialogRole.h"
#include "app/state/GlobalState.h"
#include "app/state/ProfilePicture.h"
#include "app/state/UtilGUILang.h"
#include "app/state/UtilLocalStorage.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneTree.h"
#include "engine/platform/Browser.h"

namespace {

constexpr const char* kHello = "Hello!";

void show(const engine::Handle<engine::Node>& node, bool visible) {
    if (node) node->setActive(visible);
}

// The copy of `content` now inside `modal`, or the content itself when nothing was copied.
engine::Node* inModal(const engine::Handle<ModalController>& modal) {
    return modal && modal->contentInstance() ? modal->contentInstance().get() : nullptr;
}

// The first direct child named `child` decides the result, even when it carries no T and the
// answer is null. Only when no child has that name is `content` itself asked; deeper descendants
// are not searched.
template <class T>
T* componentIn(engine::Node* content, std::string_view child) {
    if (!content) return nullptr;
    for (const auto& c : content->children())
        if (c->name() == child) return c->getComponent<T>();
    return content->getComponent<T>();
}

}  // namespace

// ---- Start --------------------------------------------------------------------------------------

engine::Handle<ModalController> SettingsController::makeModal(engine::Node& canvas,
                                                              const engine::Handle<engine::Node>& content,
                                                              const char* title) {
    if (!content) return {};
    return ModalController::CreateModal(canvas, *content, title, false, false);
}

void SettingsController::start() {
    if (!modalController) {
        if (ModalController* own = ModalController::Of(node())) modalController = own->handle<ModalController>();
    }
    engine::Node* canvas = engine().scenes().findByName(nodes::Canvas);
    if (!canvas) {
        engine::Log::error("SettingsController: no Canvas; the nested dialogs are not made");
    } else {
        _loginModal = makeModal(*canvas, SignInModalContent, kSignInTitle);
        if (auto* signIn = componentIn<SignInController>(inModal(_loginModal), nodes::SignInControllerHolder)) {
            signIn->modalController = _loginModal;
            signIn->parentContent = handle<SettingsController>();
        }
        _dropdownModal = makeModal(*canvas, DropdownModalContent, kLanguageTitle);
        if (auto* dropdown = componentIn<DropdownController>(inModal(_dropdownModal), nodes::DropdownControllerHolder))
            dropdown->modalController = _dropdownModal;
        _alarmModal = makeModal(*canvas, AlarmModalContent, kAlarmTitle);
        if (engine::Node* alarm = inModal(_alarmModal)) {
            for (const auto& c : alarm->children()) {
                if (c->name() != nodes::AlarmControllerHolder) continue;
                // The role is found by a cast over all components of the holder, and the handle is
                // taken from the component, not from the role; alarmDialog casts it back on each
                // use. The loops do not stop at a match, so with several roles the last one would
                // be kept.
                for (const auto& component : c->components()) {
                    if (auto* role = dynamic_cast<AlarmDialogRole*>(component.get())) {
                        role->AttachSettings(_alarmModal, alarmToggle, alarmTime);
                        _alarmController = component->handle<engine::Component>();
                    }
                }
            }
        }
    }
    if (alarmToggle) {
        if (auto* toggle = alarmToggle->getComponent<ToggleController>()) {
            // The handler captures handles instead of raw pointers and tests them at each call,
            // because the switch may fire when this content or the toggle is already gone.
            auto self = handle<SettingsController>();
            auto knob = toggle->handle<ToggleController>();
            toggle->alarmHandler = [self, knob](bool isOn) {
                if (!self) return;
                if (AlarmDialogRole* role = self->alarmDialog()) {
                    role->OnAlarmToggle(isOn);
                    return;
                }
                // Without a reminder dialog (its template missing) nothing stores the reminder:
                // the switch goes back to what the settings say.
                engine::Log::warning("SettingsController: no reminder dialog; the switch stays as stored");
                if (knob) knob->Toggle(GlobalState::gAppMeta && GlobalState::gAppMeta->isAlarmOn);
            };
        }
    }
    // These come last because UpdateAlarmStatus needs the _alarmController found above; called
    // earlier it would return without touching the label.
    RefreshAccountArea();
    UpdateAlarmStatus();
    UpdateProgressOverview();
}

AlarmDialogRole* SettingsController::alarmDialog() const {
    return _alarmController ? dynamic_cast<AlarmDialogRole*>(_alarmController.get()) : nullptr;
}

// ---- Account area -------------------------------------------------------------------------------

void SettingsController::UpdateProfileImage(bool isInit, std::shared_ptr<const engine::Picture> texture) {
    // With isInit the given texture is ignored and the old one is cleared, so the placeholder and
    // the framed picture are never switched on together.
    if (loginUserImgContent) loginUserImgContent->setTexture(isInit ? nullptr : std::move(texture));
    show(emptyImage, isInit);
    show(loginUserImgBorder, !isInit);
    show(loginUserImgMask, !isInit);
}

// Three cases: no account record gives the greeting and the login button; an offline record gives
// its nickname, still with the login button; an online one gives the user id and the logout
// button.
void SettingsController::RefreshAccountArea() {
    const auto& auth = GlobalState::gAuth;
    if (!auth) {
        if (username) username->setText(kHello);
        show(loginBtn, true);
        show(logoutBtn, false);
        UpdateProfileImage(true, nullptr);
        return;
    }
    const bool online = auth->type == NetworkStatus::online;
    if (username) username->setText(online ? auth->userId.value_or("") : auth->nickname.value_or(""));
    show(loginBtn, !online);
    show(logoutBtn, online);
    // The picture depends on profileImage alone, not on the network state, so an offline record
    // that names a picture shows it too.
    if (auth->profileImage && !auth->profileImage->empty()) {
        UpdateProfileImage(false, LoadProfilePicture());
    } else {
        UpdateProfileImage(true, nullptr);
    }
}

// ---- Reminder and progress ----------------------------------------------------------------------

void SettingsController::UpdateAlarmStatus() {
    AlarmDialogRole* role = alarmDialog();
    if (!GlobalState::gAppMeta || !role || !alarmTime) return;
    if (auto label = role->TimeLabel(*GlobalState::gAppMeta)) alarmTime->setText(*label);
}

// Each entry has the form chapter_step, and the chapter is the one in progress, so those before it
// count as done: "4_2" adds 3. Keys are expected to run from 1 without gaps. An entry that is
// missing or malformed adds nothing to `done`, but `all` still follows the record's size: 6
// entries give 6 x 12 = 72. A null record gives 0 of 0.
SettingsController::Overview SettingsController::CountOverview(const Progress* progress) {
    Overview result;
    if (!progress) return result;
    const int entries = static_cast<int>(progress->Overview.size());
    for (int key = 1; key <= entries; ++key) {
        const auto found = progress->Overview.find(key);
        if (found == progress->Overview.end()) continue;
        const std::string& entry = found->second;
        // Without an underscore, find returns npos and substr keeps the whole entry, so "4" also
        // reads as chapter 4.
        const std::string chapterPart = entry.substr(0, entry.find('_'));
        int chapter = 0;
        const auto [end, error] = std::from_chars(chapterPart.data(), chapterPart.data() + chapterPart.size(), chapter);
        // from_chars stops quietly at the first character that is not part of the number, so the
        // end is checked as well: "3a_1" is refused instead of being read as 3. An empty chapter
        // part fails through the error code.
        if (error != std::errc() || end != chapterPart.data() + chapterPart.size()) {
            engine::Log::warning("Progress overview entry " + std::to_string(key) + " is not chapter_step: " + entry);
            continue;
        }
        // Chapter 1 has nothing before it; the test also keeps zero or negative numbers from
        // lowering the sum.
        if (chapter >= 2) result.done += chapter - 1;
    }
    result.all = entries * kChaptersPerCategory;
    return result;
}

void SettingsController::UpdateProgressOverview() {
    const std::string label = GUITextOr("n_studydone", "완료한 챕터");
    const Overview overview = CountOverview(GlobalState::gProgress.get());
    if (progressSlider) {
        // An empty record would give a maximum of 0; at least 1 keeps the slider's range from
        // collapsing, while the text still says 0/0.
        progressSlider->setMaxValue(static_cast<float>(std::max(overview.all, 1)));
        progressSlider->setValueWithoutNotify(static_cast<float>(overview.done));
    }
    if (progressText)
        progressText->setText(label + " (" + std::to_string(overview.done) + "/" + std::to_string(overview.all) + ")");
}

// ---- Buttons ------------------------------------------------------------------------------------

void SettingsController::CallLogin() {
    if (_loginModal) _loginModal->OnShow();
}

void SettingsController::OnLogout() { SignInController::SwitchToOfflineUser(this); }

void SettingsController::CallLanguageSelect() {
    if (_dropdownModal) _dropdownModal->OnShow();
}

void SettingsController::CallAlarmModal() {
    if (_alarmModal) _alarmModal->OnShow();
}

void SettingsController::OnClose() {
    // OnHide takes the dialog's own modal object by reference, so both handles must be set before
    // it can be called.
    if (modalController && modalController->modal) modalController->OnHide(*modalController->modal);
}

void SettingsController::OpenUrl(const std::string& url) { engine::Browser::of(engine()).openUrl(url); }
