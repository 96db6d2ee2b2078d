// The app's own picture chooser, for a desktop without a file chooser: the newest PNG and JPEG
// pictures of the user's pictures folder as a list over the screen, and a cancel button. The
// pick (or none) is reported once; the list then goes.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

// The list shows at most this many pictures, newest first.
inline constexpr std::size_t kChooserPictures = 8;

// Builds the list under the screen's "Canvas" from `files`; none reported at once when there is
// no canvas.
void ShowPictureFolderChooser(engine::Engine& engine, const std::filesystem::path& folder,
                              std::vector<std::filesystem::path> files,
                              std::function<void(std::optional<std::string>)> done);
