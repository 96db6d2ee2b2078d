// The study reminder dialog: AM/PM, hour and minute dropdowns and two switches (every day, not on
// weekends). Opened from the settings screen inside a modal titled "Study Alarm Setting"; the
// settings screen gives it the modal, its reminder switch and its time label. Confirming saves
// the choice in the settings record, rebuilds the schedule and updates the settings screen.
//
// For the settings screen: CreateDialog makes the hidden modal with a copy of the content
// template (kAlarmContentPath) and returns the copy's controller; Show opens it; TimeLabel gives
// the "(PM 3:05)" text of any stored choice.
#pragma once

#include <optional>
#include <string>

#include "app/navigation/NodeNames.h"
#include "app/settings/AlarmDialogRole.h"

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"

namespace engine::ui {
class Dropdown;
class Text;
class Toggle;
}  // namespace engine::ui
class ModalController;
class UtilNotification;

class AlarmController : public engine::ComponentOf<AlarmController>, public AlarmDialogRole {
public:
    static constexpr const char* kModalTitle = "Study Alarm Setting";
    // The node of the content that carries the controller, as the settings screen finds it.
    static constexpr const char* kControllerNode = nodes::AlarmControllerHolder;
    // The dialog's content template, made by the layouts.
    static constexpr const char* kContentPath = "Prefabs/Contents/Alarm";

    // ---- Inputs set by the layout.
    engine::Handle<engine::ui::Dropdown> timeAMPM;    // two options: AM, PM
    engine::Handle<engine::ui::Dropdown> timeHour;    // twelve options, option i reads as i
    engine::Handle<engine::ui::Dropdown> timeMinute;  // sixty options, option i reads as i
    engine::Handle<engine::ui::Toggle> toggleDaily;
    engine::Handle<engine::ui::Toggle> toggleSkipWeekend;
    // ---- Set by the settings screen.
    engine::Handle<ModalController> modalController;
    engine::Handle<engine::Node> alarmToggle;    // carries the settings screen's ToggleController
    engine::Handle<engine::ui::Text> alarmTime;  // the settings screen's time label
    // ---- Taken when the dialog is enabled.
    engine::Handle<UtilNotification> notiInstance;

    // Makes the reminder modal under `canvas` (hidden) from a copy of `content` and hands the
    // copy's controller the settings screen's switch and label; null if the content has none.
    static engine::Handle<AlarmController> CreateDialog(engine::Node& canvas, const engine::Node& content,
                                                        engine::Handle<engine::Node> alarmToggle,
                                                        engine::Handle<engine::ui::Text> alarmTime);
    // Opens the hosting modal (the dialog preloads itself as it is enabled).
    void Show();

    // "({0} {1}:{2})" with the texts of the AM/PM, hour and minute options at those indexes.
    std::string TimeLabel(int idxAMPM, int idxHour, int idxMinute) const;

    // ---- For the settings screen (AlarmDialogRole).
    void AttachSettings(engine::Handle<ModalController> modal, engine::Handle<engine::Node> alarmToggle,
                        engine::Handle<engine::ui::Text> alarmTime) override;
    std::optional<std::string> TimeLabel(const AppMeta& settings) const override;
    // The reminder switch flipped: UtilNotification::AlarmToggle.
    void OnAlarmToggle(bool isOn) override;

    void SetExistingNotification();
    void SubmitNotification();
    // Cancels the pending reminders and removes the shown ones.
    void CancelNotification();
    void OnDropdownHourPointerClick();
    void OnDropdownMinPointerClick();
    void UpdateAlarmStatusToSettings();

protected:
    void onEnable() override;

private:
    static void scrollListTo(engine::ui::Dropdown* dropdown, int count);
};

// The option texts read as a number; -1 for a text that is not one.
int optionNumber(const std::string& text);
