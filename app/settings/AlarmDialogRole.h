// What the settings screen needs from the reminder dialog's controller: to be told its modal, the
// reminder switch and the time label, and the texts of its AM/PM, hour and minute options at the
// stored positions. The reminder dialog implements it; without one the settings screen leaves the
// reminder label as the layout has it.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Node.h"
#include "engine/ui/Text.h"

class ModalController;
struct AppMeta;

class AlarmDialogRole {
public:
    virtual ~AlarmDialogRole() = default;
    virtual void AttachSettings(engine::Handle<ModalController> modal, engine::Handle<engine::Node> alarmToggle,
                                engine::Handle<engine::ui::Text> alarmTime) = 0;
    // "({AM/PM} {hour}:{minute})" from the option texts at the settings' positions; none when an
    // option is missing.
    virtual std::optional<std::string> TimeLabel(const AppMeta& settings) const = 0;
    // The reminder switch flipped to `isOn`.
    virtual void OnAlarmToggle(bool isOn) = 0;
};
