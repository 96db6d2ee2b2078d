// Whether the learner listens to the study clips slowed (0.75x, the pitch kept), kept across
// runs. It lives in a small text file of its own in the storage folder ("slow" or "normal"),
// not in a record: the records keep the members their format has always had, so that files
// written before and after stay readable both ways.
#pragma once

#include <filesystem>
#include <string_view>

namespace PlaybackSpeedSetting {

inline constexpr double kSlowSpeed = 0.75;
inline constexpr std::string_view kFileName = "PlaybackSpeed.txt";

// The file inside `storageFolder`.
std::filesystem::path fileIn(const std::filesystem::path& storageFolder);

// What the file says; normal speed when it is missing, unreadable (logged) or holds anything else.
bool IsSlow(const std::filesystem::path& storageFolder);
// Replaces the file the crash-safe way of the records. False when it cannot be written (logged):
// the choice then lasts as long as the screen.
bool SetSlow(const std::filesystem::path& storageFolder, bool slow);

// The same for the storage folder of the bound record store; without one, normal speed and
// nothing written.
bool IsSlow();
bool SetSlow(bool slow);

// The player speed for a choice.
constexpr double speedFor(bool slow) { return slow ? kSlowSpeed : 1.0; }

}  // namespace PlaybackSpeedSetting
