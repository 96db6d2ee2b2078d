// Making pictures smaller: a camera photo or a gallery picture can be far larger than anything
// the screen shows or a profile picture needs, so it is brought down to a largest side when it is
// loaded, keeping its aspect ratio.
#pragma once

#include <filesystem>
#include <optional>

#include "engine/media/Picture.h"

namespace engine {

// The picture with its larger side at most `maxSide` pixels (box-filtered, so fine detail
// averages instead of shimmering); the picture itself when it already fits. `maxSide` >= 1.
Picture scaledToFit(const Picture& picture, int maxSide);

// Reads a picture file by its content (PNG or JPEG, whatever the extension says) and scales it
// down to `maxSide` when one is given. A file that is missing, not a picture, truncated or that
// claims a size the decoders refuse gives an empty picture and one warning naming the file.
Picture loadPictureFitting(const std::filesystem::path& file, std::optional<int> maxSide);

}  // namespace engine
