/*
 * Builds the reminder dialog once at start and keeps its handle, on which both other methods
 * depend: until start has found the Canvas and the template, Open does nothing and the time label
 * keeps its laid-out text.
 */
#include "app/settings/ReminderRowController.h"

#include <string>

#include "app/navigation/NodeNames.h"
#include "app/settings/AlarmController.h"
#include "app/state/AppMeta.h"
#include "app/state/GlobalState.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneTree.h"
#include "engine/ui/Text.h"

void ReminderRowController::start() {
    engine::Node* canvas = engine().scenes().findByName(nodes::Canvas);
    const engine::Node* content = engine().resources().findTemplate(AlarmController::kContentPath);
    if (!canvas || !content) {
        engine::Log::warning("ReminderRowController: no Canvas or reminder content");
        return;
    }
    _alarmController = AlarmController::CreateDialog(*canvas, *content, alarmToggle, alarmTime);
    UpdateAlarmStatus();
}

void ReminderRowController::Open() {
    if (_alarmController) _alarmController->Show();
}

void ReminderRowController::UpdateAlarmStatus() {
    const auto& meta = GlobalState::gAppMeta;
    if (!meta || !_alarmController || !alarmTime) return;
    // TimeLabel can come back without a text; the label then keeps what it shows.
    if (auto label = _alarmController->TimeLabel(*meta)) alarmTime->setText(*label);
}
