// The photo gallery: picking one picture file, and saving a picture into a named album. Both
// answer at once with a permission and report once, later, on the main thread.
//
// The engine's gallery is the headless one (scripted answers) unless a backend installs another.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Permission.h"

namespace engine {

class Engine;

class Gallery {
public:
    // The picked file, or none (cancelled, nothing to pick from).
    using Picked = std::function<void(std::optional<std::string> path)>;
    // Whether it was saved, and where.
    using Saved = std::function<void(bool success, std::string path)>;
    virtual ~Gallery() = default;

    // `title` heads the chooser; `mimeType` ("image/png") names the kind of file wanted. A
    // desktop offers PNG and JPEG files either way: the app reads pictures by their content.
    virtual Permission pickImage(const std::string& title, const std::string& mimeType, Picked done) = 0;
    // Saves encoded picture bytes as album/fileName in the gallery.
    virtual Permission saveImageToGallery(std::vector<std::uint8_t> bytes, const std::string& album,
                                          const std::string& fileName, Saved done) = 0;

    // The engine's gallery; a HeadlessGallery is installed on first use when none was.
    static Gallery& of(Engine& engine);
    static void install(Engine& engine, std::unique_ptr<Gallery> gallery);
};

}  // namespace engine
