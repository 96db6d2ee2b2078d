// libv4l2, loaded when the camera is first used rather than linked: most runs never take a
// photo, and the library and its converter (with libjpeg) would otherwise be bound at every start.
#pragma once

#include <libv4l2.h>

namespace engine::desktop {

struct V4l2Library {
    decltype(&::v4l2_open) open = nullptr;
    decltype(&::v4l2_close) close = nullptr;
    decltype(&::v4l2_ioctl) ioctl = nullptr;
    decltype(&::v4l2_read) read = nullptr;
};

// The loaded library (thread-safe, loaded once), or null with an error logged once when it cannot
// be loaded (Debian package libv4l-0): the camera then finds no device.
const V4l2Library* v4l2Library();

}  // namespace engine::desktop
