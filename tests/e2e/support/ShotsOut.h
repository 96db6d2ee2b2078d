// VK_SHOTS_OUT=<folder>: every screenshot an end-to-end run makes is copied there, which is how
// scripts/make_screenshots.sh gathers the pictures of docs/screenshots. Unset, nothing is copied.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace e2e {

// Copies `shot` into VK_SHOTS_OUT as `name` (its own file name when empty). Tests run in parallel
// and may make the same picture, so the copy lands under a private name and is renamed into place.
inline void keepShot(const std::filesystem::path& shot, const std::string& name = {}) {
    namespace fs = std::filesystem;
    const char* out = std::getenv("VK_SHOTS_OUT");
    if (out == nullptr || *out == '\0') return;
    std::error_code error;
    if (!fs::is_regular_file(shot, error)) return;
    const fs::path target = fs::path(out) / (name.empty() ? shot.filename().string() : name);
    fs::create_directories(target.parent_path(), error);
    const fs::path partial = target.string() + ".part" + std::to_string(::getpid());
    fs::copy_file(shot, partial, fs::copy_options::overwrite_existing, error);
    if (!error) fs::rename(partial, target, error);
    if (error) fs::remove(partial, error);
}

// Every picture in `folder` (a run's docs/screenshots).
inline void keepShots(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (!fs::is_directory(folder, error)) return;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.path().extension() == ".png") keepShot(entry.path());
}

}  // namespace e2e
