// Taking one photo with the device's default camera. The camera answers at once with a
// permission and later, on the main thread, reports once: the path of a JPEG photo file whose
// largest side is at most the size asked for, or no path (cancelled, no camera, or it failed;
// `outcome` says which).
//
// The engine's camera is the headless one (scripted answers) unless a backend installs another.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/Permission.h"

namespace engine {

class Engine;

enum class CameraOutcome { Taken, Cancelled, NoDevice, Failed };

struct CameraShot {
    std::optional<std::string> path;
    CameraOutcome outcome = CameraOutcome::Cancelled;
};

class Camera {
public:
    using Done = std::function<void(CameraShot)>;
    virtual ~Camera() = default;
    // `maxSize`: the photo's largest side in pixels.
    virtual Permission takePicture(int maxSize, Done done) = 0;

    // The engine's camera; a HeadlessCamera is installed on first use when none was.
    static Camera& of(Engine& engine);
    // Replaces the engine's camera; the engine owns it afterwards.
    static void install(Engine& engine, std::unique_ptr<Camera> camera);
};

}  // namespace engine
