// Reading the learner's stored picture: the file named by `profileImage` of the current learner
// (gAuth), relative to the private storage directory. Read by content, so a ".jpg" file holding
// PNG bytes shows all the same. What the header, the settings screen and the profile show.
#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

namespace engine {
class Picture;
}

// The app's private storage directory (the record store's folder), which stored pictures are
// relative to; empty when the program has made no record store.
std::filesystem::path PrivateStorageDirectory();

// A stored picture by its path relative to the private storage directory; null when the path
// is empty, no file is there or it is not a picture (logged).
std::shared_ptr<const engine::Picture> LoadStoredPicture(std::string_view relativePath);

// The current learner's picture; null when there is no learner, no picture or it cannot be read.
std::shared_ptr<const engine::Picture> LoadProfilePicture();
