// The user's pictures folder and the pictures in it: where a gallery save goes and what the
// in-app chooser lists when the desktop offers no file chooser.
#pragma once

#include <filesystem>
#include <vector>

namespace engine::desktop {

// `xdg-user-dir PICTURES` (run without a shell), else ~/Pictures; made when missing.
std::filesystem::path picturesFolder();

// The PNG and JPEG files directly in `folder`, recognised by their first bytes, sorted by name.
std::vector<std::filesystem::path> listPictureFiles(const std::filesystem::path& folder);

}  // namespace engine::desktop
