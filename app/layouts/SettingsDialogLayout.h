// The settings dialog's content: the account card (picture, name, sign-in or sign-out), the
// progress overview bar, the reminder and music switches and the language row, driven by
// SettingsController. The header copies it into its settings dialog.
#pragma once

namespace engine {
class Node;
}

inline constexpr const char* kAlarmContentPath = "Prefabs/Contents/Alarm";

// Fills the settings content node (the header's ModalContent); the nested dialogs' contents are
// looked up among the templates (sign-in, language, reminder; a plain stand-in when the reminder
// dialog has none).
void buildSettingsDialogContent(engine::Node& root);
// The reminder dialog's content until it has its own: a short notice.
void buildAlarmStandIn(engine::Node& root);
