// The profile dialog's content (a template): an avatar, the nickname field with its hint, the
// picture area of the cropping view, and the confirm button, driven by ProfileController.
#pragma once

#include <string_view>

namespace engine {
class Node;
namespace ui {
class CropView;
}
}  // namespace engine

inline constexpr std::string_view kProfileContentPath = "Prefabs/Contents/Profile";

// The layout's own texts, shown where the interface texts lack a key; the hint is what a learner
// sees after confirming an empty nickname.
inline constexpr std::string_view kNicknameLabel = "Nickname";
inline constexpr std::string_view kNicknamePlaceholder = "Enter a nickname";
inline constexpr std::string_view kNicknameRequired = "Please enter a nickname.";
inline constexpr std::string_view kNicknameLimitNote = "A nickname can have up to 20 characters.";
inline constexpr std::string_view kProfileSubmit = "Start";

// Fills the template root. The content sits in a dialog, so the cropping view is moved out to
// cover the whole screen when the dialog starts.
void buildProfileDialogContent(engine::Node& root);

// The crop panel (title, the cropping view, cancel / zoom / confirm) filling `panel`; also the
// my page screen's.
engine::ui::CropView& buildCropPanel(engine::Node& panel);
