// The pictures a folder chooser offers: the newest first, since the picture just taken or saved is
// the one most likely wanted, and no more than a screen can show.
#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

// `files` by their last change, newest first, cut to `limit`; a file whose time cannot be read
// sorts as the oldest.
std::vector<std::filesystem::path> NewestPictures(std::vector<std::filesystem::path> files, std::size_t limit);
