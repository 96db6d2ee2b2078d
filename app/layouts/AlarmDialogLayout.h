// The study reminder dialog's content (a template, "Prefabs/Contents/Alarm"): the time as AM/PM,
// hour and minute dropdowns, the daily and skip-weekend switches, and the clear and confirm
// buttons, driven by AlarmController. The settings screen copies it into its reminder modal
// (AlarmController::CreateDialog).
#pragma once

#include <string_view>

#include "app/settings/AlarmController.h"

namespace engine {
class Engine;
class Node;
}  // namespace engine

inline constexpr std::string_view kAlarmContentPath = AlarmController::kContentPath;

void buildAlarmDialogContent(engine::Node& root);
void registerAlarmTemplates(engine::Engine& engine);
