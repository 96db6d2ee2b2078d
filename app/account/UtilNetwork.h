// Stand-in until the network utilities land: the connectivity probe reports offline after one
// frame, and the escaping of query values is the real one.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Routine.h"

class UtilNetwork {
public:
    UtilNetwork() = delete;
    static engine::Routine CheckInternetConnection(std::function<void(bool)> action);
    static std::string EscapeURL(std::string_view str);
};
