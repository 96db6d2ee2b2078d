// The answer a platform gives at once when a picture service (camera, gallery) is asked: whether
// the app may use it. A desktop grants it; a phone may ask the person first.
#pragma once

#include <string_view>

namespace engine {

enum class Permission { Denied = 0, Granted = 1, ShouldAsk = 2 };

constexpr std::string_view permissionName(Permission permission) {
    switch (permission) {
        case Permission::Denied: return "Denied";
        case Permission::Granted: return "Granted";
        case Permission::ShouldAsk: return "ShouldAsk";
    }
    return "Denied";
}

}  // namespace engine
