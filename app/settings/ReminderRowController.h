// The reminder part of a screen that shows the study reminder outside the settings dialog (the
// developer console): when it starts it makes the reminder modal from the content template, hands
// it the screen's switch and time label, and fills the label from the stored choice, as the
// settings screen does; Open shows the modal.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Node.h"

namespace engine::ui {
class Text;
}
class AlarmController;

class ReminderRowController : public engine::ComponentOf<ReminderRowController> {
public:
    engine::Handle<engine::Node> alarmToggle;  // carries the ToggleController of type ALARM
    engine::Handle<engine::ui::Text> alarmTime;
    engine::Handle<AlarmController> _alarmController;

    void Open();
    // The label from the stored choice; left as laid out without settings or a dialog.
    void UpdateAlarmStatus();

protected:
    void start() override;
};
