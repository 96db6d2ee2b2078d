// The settings dialog's content: the learner's name and picture with the sign-in or sign-out
// button, the progress overview (chapters done out of 72), the reminder switch and time, the music
// switch, and the three nested dialogs it opens (sign-in, language, reminder). It lives as long as
// the settings dialog; its nested dialogs are made each time it starts.
#pragma once

#include <memory>
#include <string>

#include "app/account/SignInHost.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {
class Picture;
}
class ModalController;
class AlarmDialogRole;
struct Progress;

class SettingsController : public engine::ComponentOf<SettingsController>, public SignInHost {
public:
    static constexpr const char* kSignInTitle = "Tovi ･ Velkor Login";
    static constexpr const char* kLanguageTitle = "Select Language";
    static constexpr const char* kAlarmTitle = "Study Alarm Setting";
    static constexpr int kChaptersPerCategory = 12;

    // ---- Inputs set by the layout.
    engine::Handle<engine::Node> SignInModalContent;    // child "SignInController"
    engine::Handle<engine::Node> DropdownModalContent;  // child "DropdownController"
    engine::Handle<engine::Node> AlarmModalContent;     // child "AlarmController"
    engine::Handle<engine::Node> alarmToggle;           // carries a ToggleController of type ALARM
    engine::Handle<engine::ui::Text> alarmTime;
    engine::Handle<engine::ui::Text> username;
    engine::Handle<engine::ui::Slider> progressSlider;
    engine::Handle<engine::ui::Text> progressText;
    engine::Handle<engine::Node> emptyImage;
    engine::Handle<engine::Node> loginUserImgBorder;
    engine::Handle<engine::Node> loginUserImgMask;
    engine::Handle<engine::ui::RawImage> loginUserImgContent;
    engine::Handle<engine::Node> loginBtn;
    engine::Handle<engine::Node> logoutBtn;
    // The settings dialog itself; found from the window this content sits in when not set.
    engine::Handle<ModalController> modalController;

    void UpdateProfileImage(bool isInit, std::shared_ptr<const engine::Picture> texture);
    void UpdateAlarmStatus();
    void UpdateProgressOverview() override;
    void RefreshAccountArea() override;

    void CallLogin();
    void OnLogout();
    void CallLanguageSelect();
    void CallAlarmModal();
    void OnClose();
    void OpenUrl(const std::string& url);

    // "{label} ({done}/{all})" and the slider value for a progress record's overview.
    struct Overview {
        int done = 0;
        int all = 0;
    };
    static Overview CountOverview(const Progress* progress);

    engine::Handle<ModalController> loginModal() const { return _loginModal; }
    engine::Handle<ModalController> dropdownModal() const { return _dropdownModal; }
    engine::Handle<ModalController> alarmModal() const { return _alarmModal; }

protected:
    void start() override;

private:
    engine::Handle<ModalController> makeModal(engine::Node& canvas, const engine::Handle<engine::Node>& content,
                                              const char* title);
    AlarmDialogRole* alarmDialog() const;

    engine::Handle<ModalController> _loginModal;
    engine::Handle<ModalController> _dropdownModal;
    engine::Handle<ModalController> _alarmModal;
    engine::Handle<engine::Component> _alarmController;  // a component that is an AlarmDialogRole
};
