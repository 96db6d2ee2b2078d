/*
 * Loads the V4L2 wrapper library at run time and hands out its four entry points as one table,
 * either complete or not at all. The first call to v4l2Library does the loading through load, and
 * later calls reuse its outcome, failure included.
 */
#include "engine/platform/desktop/V4l2Library.h"

#include <dlfcn.h>

#include <string>
#include <type_traits>

#include "engine/core/Log.h"

namespace engine::desktop {
namespace {

V4l2Library load() {
    void* handle = dlopen("libv4l2.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        Log::error(std::string("libv4l2 could not be loaded (Debian package libv4l-0); no camera: ") +
                   (why ? why : "?"));
        return {};
    }
    V4l2Library v4l2;
    bool all = true;
    auto resolve = [&](const char* name, auto& slot) {
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(dlsym(handle, name));
        if (!slot) {
            Log::error(std::string("libv4l2 has no ") + name + "; no camera");
            all = false;
        }
    };
    resolve("v4l2_open", v4l2.open);
    resolve("v4l2_close", v4l2.close);
    resolve("v4l2_ioctl", v4l2.ioctl);
    resolve("v4l2_read", v4l2.read);
    // Kept loaded for the whole run: a capture thread may still use it.
    return all ? v4l2 : V4l2Library{};
}

}  // namespace

const V4l2Library* v4l2Library() {
    static const V4l2Library v4l2 = load();
    // load returns an empty table when any symbol is missing, so testing open vouches for all
    // four.
    return v4l2.open ? &v4l2 : nullptr;
}

}  // namespace engine::desktop
