#include "engine/media/MediaLibrary.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/media/PictureCodec.h"
#include "engine/media/PictureHeader.h"
#include "engine/media/SoundDecoder.h"

namespace engine {

MediaLibrary& MediaLibrary::of(Engine& engine) {
    if (auto* library = engine.findService<MediaLibrary>()) return *library;
    return engine.addService<MediaLibrary>(engine.resources());
}

std::shared_ptr<const Picture> MediaLibrary::loadPicture(std::string_view path) {
    if (auto it = pictures_.find(path); it != pictures_.end()) return it->second;
    constexpr std::string_view kImages = "Images/";
    if (pixelsPerUnit_ <= 0.5f && path.starts_with(kImages)) {
        std::filesystem::path half = resources_.dataFolder() / std::string(kHalfSizeFolder);
        half /= std::string(path.substr(kImages.size()));
        half += ".png";
        std::error_code ec;
        // The half-size set is drawn from the same sources; a picture without one (a photo,
        // a file of the content set) is loaded whole below.
        if (std::filesystem::is_regular_file(half, ec))
            if (auto shared = loadPictureFile(half, path, 2.0f)) return shared;
    }
    // findImage has already warned, naming the path, when there is no file.
    const auto file = resources_.findImage(path);
    if (!file) return nullptr;
    return loadPictureFile(*file, path, 1.0f);
}

std::shared_ptr<const Picture> MediaLibrary::loadPictureFile(const std::filesystem::path& file, std::string_view path,
                                                             float unitsPerPixel) {
    // Screens are laid out from sizes alone; the pixels are decoded when something draws them.
    // A header that cannot be read is decoded in full right away, which reports the fault.
    Picture picture;
    if (const auto size = readPictureFileSize(file)) {
        const int width = size->width, height = size->height;
        picture = Picture::deferred(
            width, height, [file] { return engine::loadPicture(file); }, file.string(),
            [file, width, height](std::uint8_t* target, std::size_t pitch) {
                return loadPictureInto(file, width, height, target, pitch);
            });
    } else {
        picture = engine::loadPicture(file);
        if (picture.empty()) {
            Log::warning("Picture resource " + std::string(path) + " could not be decoded");
            return nullptr;
        }
    }
    picture.setUnitsPerPixel(unitsPerPixel);
    auto shared = std::make_shared<const Picture>(std::move(picture));
    pictures_.emplace(std::string(path), shared);
    return shared;
}

std::shared_ptr<const SoundClip> MediaLibrary::loadSound(std::string_view path) {
    if (auto it = sounds_.find(path); it != sounds_.end()) return it->second;
    const auto file = resources_.findSound(path);
    if (!file) return nullptr;
    SoundClip clip = engine::loadSound(*file);
    if (clip.sampleRate() == 0) {
        Log::warning("Sound resource " + std::string(path) + " could not be decoded");
        return nullptr;
    }
    clip.setName(std::string(path));
    auto shared = std::make_shared<const SoundClip>(std::move(clip));
    sounds_.emplace(std::string(path), shared);
    return shared;
}

void MediaLibrary::clear() {
    pictures_.clear();
    sounds_.clear();
}

std::string MediaLibrary::pathOf(const Picture* picture) const {
    if (!picture) return {};
    for (const auto& [path, cached] : pictures_)
        if (cached.get() == picture) return path;
    return {};
}

}  // namespace engine
