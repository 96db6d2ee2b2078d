#include "engine/platform/ReminderAgentLink.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

extern char** environ;

namespace engine::ReminderAgentLink {
namespace {

// A desktop entry's Exec argument: double-quoted, with the characters reserved inside quotes
// (quote, backquote, dollar, backslash) escaped by a backslash, then every backslash doubled once
// more because the whole value is a string value of the format; "%" is doubled (field codes).
std::string quoteExecArgument(const std::string& arg) {
    std::string quoted = "\"";
    for (char c : arg) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        if (c == '%') quoted += '%';
        quoted += c;
    }
    quoted += '"';
    std::string out;
    for (char c : quoted) {
        if (c == '\\') out += '\\';
        out += c;
    }
    return out;
}

// Values of string keys cannot carry line breaks; drop them rather than let a path end the line.
std::string singleLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

}  // namespace

bool agentRunning(const std::filesystem::path& storageFolder) {
    const std::filesystem::path lock = storageFolder / kLockFileName;
    const int fd = ::open(lock.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}

int startAgent(const std::filesystem::path& agent, const std::filesystem::path& storageFolder, std::string& error) {
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // A session of its own: closing the app's terminal or the app itself leaves the agent be.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    // Its messages go to a log of its own beside the schedule, not to whatever the app writes to.
    const std::string log = (storageFolder / "reminders.log").string();
    posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    std::string agentPath = agent.string();
    std::string storage = storageFolder.string();
    std::string option = "--storage";
    std::vector<char*> argv = {agentPath.data(), option.data(), storage.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, agentPath.c_str(), &files, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) {
        error = "cannot start " + agentPath + ": " + std::strerror(rc);
        return 0;
    }
    // Not waited for: the agent stays. Its exit (a second agent giving way) is reaped by init
    // once the app ends; until then a zombie of a few bytes is harmless.
    return static_cast<int>(pid);
}

std::string autostartEntry(const std::filesystem::path& agent, const std::filesystem::path& storageFolder) {
    std::string text;
    text += "[Desktop Entry]\n";
    text += "Type=Application\n";
    text += "Name=VK Business Korean reminders\n";
    text += "Comment=Posts the study reminders of VK Business Korean while the app is closed\n";
    text += "Exec=" +
            singleLine(quoteExecArgument(agent.string()) + " --storage " + quoteExecArgument(storageFolder.string())) +
            "\n";
    text += "Icon=vkbusiness\n";
    text += "Terminal=false\n";
    text += "NoDisplay=true\n";
    text += "X-GNOME-Autostart-enabled=true\n";
    return text;
}

std::filesystem::path autostartFolder() {
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && config[0] == '/')
        return std::filesystem::path(config) / "autostart";
    if (const char* home = std::getenv("HOME"); home && home[0] == '/')
        return std::filesystem::path(home) / ".config" / "autostart";
    return {};
}

bool ensureAutostartEntry(const std::filesystem::path& folder, const std::filesystem::path& agent,
                          const std::filesystem::path& storageFolder, std::string& error) {
    if (folder.empty()) {
        error = "no autostart folder (neither XDG_CONFIG_HOME nor HOME is an absolute path)";
        return false;
    }
    const std::filesystem::path file = folder / kAutostartFileName;
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) return true;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path temp = file.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << autostartEntry(agent, storageFolder);
        if (!out.flush()) {
            error = "cannot write " + temp.string();
            return false;
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        error = "cannot write " + file.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace engine::ReminderAgentLink
