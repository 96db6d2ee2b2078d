// The check of the shipped spoken clips: every clip the speech build made (the ones its manifest
// lists) decoded as the app decodes it and measured against the level targets: loudness, true
// peak, no clipped sample, the silence before the speech. Also the figures the course's size
// depends on: the clips' length and bytes per minute of speech.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/media/SpeechLevels.h"

namespace media_tools {

struct SpeechClipFault {
    std::string clip;  // resource path ("Sounds/Word/1_1_w01")
    std::string message;
};

struct SpeechClipReport {
    std::size_t clips = 0;
    double seconds = 0;        // total length
    std::uintmax_t bytes = 0;  // total file size
    double loudestLufs = 0, quietestLufs = 0, highestPeak = 0;
    std::vector<SpeechClipFault> faults;
    bool manifestFound = false;
};

SpeechClipReport checkSpeechClips(const std::filesystem::path& dataFolder, const LevelTargets& targets);

}  // namespace media_tools
