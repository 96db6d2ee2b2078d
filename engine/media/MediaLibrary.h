// Pictures and sound clips by resource path ("Images/StudyList/menu_word", "Sounds/Word/w_01"),
// found in the data folder through the engine's Resources (.png .jpg .jpeg / .wav .ogg), decoded
// once and shared: every load of a path gives the same object while it stays cached.
//
// A picture is loaded from its file header only: its size is there at once, its pixels are
// decoded from the file on first use (see Picture::deferred). A body found damaged then leaves
// a transparent picture of the header's size and a warning naming the file.
//
// A missing resource or one whose header cannot be read gives an empty pointer and a warning
// naming the path; it is not cached, so a file that appears later is found.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/media/Picture.h"
#include "engine/media/SoundClip.h"

namespace engine {

class MediaLibrary : public Service {
public:
    explicit MediaLibrary(Resources& resources) : resources_(resources) {}

    // The engine's library, made on first use.
    static MediaLibrary& of(Engine& engine);

    std::shared_ptr<const Picture> loadPicture(std::string_view path);

    // How many output pixels one canvas unit covers (the window's canvas scale). At half the
    // reference size or less, a picture under "Images/" is taken from the half-size set the build
    // draws ("Images@0.5x/", same relative path) when it has one: decoding and uploading a quarter
    // of the pixels. Its natural size in canvas units stays the same. Set before screens load.
    void setPixelsPerUnit(float pixelsPerUnit) { pixelsPerUnit_ = pixelsPerUnit; }
    static constexpr std::string_view kHalfSizeFolder = "Images@0.5x";
    // The clip is named after `path`.
    std::shared_ptr<const SoundClip> loadSound(std::string_view path);

    // Forgets cached entries (holders keep theirs); the next load reads the file again.
    void clear();
    std::size_t cachedPictures() const { return pictures_.size(); }
    // The resource path a cached picture was loaded by; empty for one the library did not load
    // (or no longer holds). A search over the cache, for tests and the automation driver.
    std::string pathOf(const Picture* picture) const;
    std::size_t cachedSounds() const { return sounds_.size(); }

private:
    std::shared_ptr<const Picture> loadPictureFile(const std::filesystem::path& file, std::string_view path,
                                                   float unitsPerPixel);

    Resources& resources_;
    float pixelsPerUnit_ = 1.0f;
    std::map<std::string, std::shared_ptr<const Picture>, std::less<>> pictures_;
    std::map<std::string, std::shared_ptr<const SoundClip>, std::less<>> sounds_;
};

}  // namespace engine
