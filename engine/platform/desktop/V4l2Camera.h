// The desktop's camera through Video4Linux (libv4l2 converts whatever the device gives to RGB):
// the first capture device takes one photo at once, after a few frames for its exposure to
// settle, stored as a JPEG in the user's cache folder. Without a device the answer comes at
// once as "no device" (the app says so). The grab runs on a thread of its own.
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Camera.h"

namespace engine {
class MainThreadQueue;
class Picture;
}  // namespace engine

namespace engine::desktop {

class V4l2Camera final : public Camera {
public:
    explicit V4l2Camera(Engine& engine);
    ~V4l2Camera() override;

    Permission takePicture(int maxSize, Done done) override;

    // The video devices that can capture ("/dev/video0", ...), in order.
    static std::vector<std::string> captureDevices();
    // One frame of `device` as a picture; empty (logged) when it cannot be had.
    static Picture grab(const std::string& device);
    // Where photos go: $XDG_CACHE_HOME (or ~/.cache) / vkbusiness / camera.
    static std::filesystem::path photoFolder();

private:
    struct Mailbox {
        std::mutex mutex;
        MainThreadQueue* queue = nullptr;
    };
    std::shared_ptr<Mailbox> mailbox_;
};

}  // namespace engine::desktop
