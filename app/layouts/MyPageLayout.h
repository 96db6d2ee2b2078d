// The my page dialog's content: the picture with its frame area, the raw facts (permission
// answer, size, paths) and the camera, gallery and stored-picture buttons, driven by
// MyPageController. Opened from the picture of the achievement dialog.
#pragma once

namespace engine {
class Node;
}

inline constexpr float kMyPageWidth = 900;
inline constexpr float kMyPageHeight = 1040;

void buildMyPageContent(engine::Node& root);
