// The camera and gallery of a machine without them, answered by the script or the test: the next
// photo or pick is the file set with setAnswer, or none. An unscripted camera has no device. The
// answer arrives in the next frame, as a real camera's would, and is used once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Camera.h"
#include "engine/platform/Gallery.h"

namespace engine {

class HeadlessCamera final : public Camera {
public:
    explicit HeadlessCamera(Engine& engine) : engine_(engine) {}
    // The camera answers the next request with `path` (none: the person closed the camera).
    void setAnswer(std::optional<std::string> path);
    bool hasAnswer() const { return scripted_; }
    int requests() const { return requests_; }

    Permission takePicture(int maxSize, Done done) override;

    // The engine's camera as a headless one: the installed one if it is, else a new one
    // installed in its place (a script that answers the camera replaces the desktop's).
    static HeadlessCamera& scripted(Engine& engine);

private:
    Engine& engine_;
    bool scripted_ = false;
    std::optional<std::string> answer_;
    int requests_ = 0;
};

class HeadlessGallery final : public Gallery {
public:
    struct SavedPicture {
        std::string album;
        std::string fileName;
        std::vector<std::uint8_t> bytes;
    };

    explicit HeadlessGallery(Engine& engine) : engine_(engine) {}
    void setAnswer(std::optional<std::string> path);
    int requests() const { return requests_; }
    const std::vector<SavedPicture>& saved() const { return saved_; }

    Permission pickImage(const std::string& title, const std::string& mimeType, Picked done) override;
    Permission saveImageToGallery(std::vector<std::uint8_t> bytes, const std::string& album,
                                  const std::string& fileName, Saved done) override;

    static HeadlessGallery& scripted(Engine& engine);

private:
    Engine& engine_;
    std::optional<std::string> answer_;
    int requests_ = 0;
    std::vector<SavedPicture> saved_;
};

}  // namespace engine
