// What an on/off switch controls; the settings screen has one switch of each kind.
#pragma once

#include <cstdint>

enum class ToggleType : std::int32_t {
    ALARM = 0,  // the study reminder
    BGM = 1,    // the background music
};
