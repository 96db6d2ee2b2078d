// Brings the spoken clips in a data folder up to date with the tables: a clip is made only when
// its text, voice or the speech settings changed since it was last made, in parallel, and each
// file appears whole (written aside, then renamed). What was made from which text is kept in
// "Sounds/.speech-manifest" (one "hash path" a line) beside the clips; clips that no table names
// any more are removed. Only clips listed there are ever touched, so hand-made sounds stay.
//
// Several build folders may share one data folder: a lock file serialises whole runs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/content/SpeechScript.h"

namespace media_tools {

// Makes the Ogg file bytes for one line, or nothing with the reason in `error`.
using ClipMaker = std::function<std::optional<std::string>(const SpeechLine& line, std::string& error)>;

struct SpeechBuildOptions {
    unsigned jobs = 1;
    // Part of every clip's hash: change it when the way clips are made changes.
    std::string settingsKey;
};

struct SpeechBuildResult {
    std::size_t clips = 0;     // clips the tables name
    std::size_t made = 0;      // made in this run
    std::size_t removed = 0;   // stale clips removed
    std::uintmax_t bytes = 0;  // total size of the clips after the run
    std::vector<std::string> errors;
};

SpeechBuildResult buildSpeech(const std::vector<SpeechLine>& lines, const std::filesystem::path& dataFolder,
                              const SpeechBuildOptions& options, const ClipMaker& makeClip);

// Whether `path` is a relative resource path under "Sounds/" that cannot leave it: no empty,
// "." or ".." part, no backslash and no control character.
bool isSafeSoundPath(std::string_view path);

// The clips a data folder's manifest lists (resource paths without extension, "Sounds/Word/1_1_w01"),
// in order; empty when there is no manifest.
std::vector<std::string> speechManifestClips(const std::filesystem::path& dataFolder);

// The hash a clip is remembered by.
std::string clipHash(const SpeechLine& line, std::string_view settingsKey);

}  // namespace media_tools
