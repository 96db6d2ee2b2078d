// How the desktop app reaches its reminder agent (tools/reminder, "vkbusiness-reminder"): the
// agent's files in the storage folder, the check whether one already runs there, starting one
// detached from the app, and the XDG autostart entry that brings it back with the desktop
// session after a log-in.
#pragma once

#include <filesystem>
#include <string>

namespace engine::ReminderAgentLink {

inline constexpr const char* kAgentName = "vkbusiness-reminder";
// Held (flock) by the running agent for as long as it runs.
inline constexpr const char* kLockFileName = "reminders.lock";
// The agent's own memory: what it has posted, so a restart neither repeats nor forgets them.
inline constexpr const char* kStateFileName = "reminders.agent";
inline constexpr const char* kAutostartFileName = "vkbusiness-reminder.desktop";

// True while an agent holds the lock of this storage folder.
bool agentRunning(const std::filesystem::path& storageFolder);

// Starts `agent --storage FOLDER` in a session of its own, detached from the app (it outlives
// it). Returns its process id, or 0 with a reason when it could not be started.
int startAgent(const std::filesystem::path& agent, const std::filesystem::path& storageFolder, std::string& error);

// The desktop entry text that starts the agent for this storage folder; paths are quoted as the
// desktop entry format asks, so a folder with spaces or quotes stays one argument.
std::string autostartEntry(const std::filesystem::path& agent, const std::filesystem::path& storageFolder);

// $XDG_CONFIG_HOME/autostart, else ~/.config/autostart; empty when neither gives an absolute path.
std::filesystem::path autostartFolder();

// Writes the entry unless a file of that name exists: a learner who edited it (Hidden=true) or
// wants it gone keeps the choice. Returns true when the file exists afterwards.
bool ensureAutostartEntry(const std::filesystem::path& folder, const std::filesystem::path& agent,
                          const std::filesystem::path& storageFolder, std::string& error);

}  // namespace engine::ReminderAgentLink
