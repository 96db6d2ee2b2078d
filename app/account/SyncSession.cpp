/*
 * Keeps a learner's member service session on disk as a small JSON object. Load, save and forget
 * all build the path with the same helper, so they agree on the file for a user id. Nothing is
 * cached between calls: a load reads what the last successful save left, and finds nothing after a
 * removal.
 */
#include "app/account/SyncSession.h"

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/state/UtilLocalStorage.h"
#include "engine/core/Log.h"

namespace {

std::string fileOf(const std::string& userId) { return UtilLocalStorage::GetStoragePath("Session." + userId); }

}  // namespace

std::optional<SyncSession> LoadSyncSession(const std::string& userId) {
    std::ifstream in(fileOf(userId), std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, broken or empty text parses to a discarded value, which
    // is_object() rejects below.
    const nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    if (!json.is_object() || !json.contains("token") || !json["token"].is_string() || !json.contains("expires") ||
        !json["expires"].is_number_integer()) {
        engine::Log::warning("The sync session file of a learner does not read; the learner syncs after signing in");
        return std::nullopt;
    }
    SyncSession session{json["token"].get<std::string>(), json["expires"].get<std::int64_t>(),
                        json.value("guestAsked", false)};
    return session;
}

bool SaveSyncSession(const std::string& userId, const SyncSession& session) {
    const std::string file = fileOf(userId);
    const std::string temporary = file + ".tmp";
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
    const std::string text =
        nlohmann::json{{"token", session.token}, {"expires", session.expires}, {"guestAsked", session.guestAsked}}
            .dump();
    ::unlink(temporary.c_str());
    // O_EXCL needs the unlink above, or a leftover from an interrupted save would block this one.
    // The new file gets mode 0600 from its creation.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    // A short write counts as failure, and the flush comes before the rename.
    bool written =
        fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    written = written && std::rename(temporary.c_str(), file.c_str()) == 0;
    if (!written) {
        ::unlink(temporary.c_str());
        engine::Log::error("The sync session cannot be saved; this device syncs again after the next sign-in");
    }
    return written;
}

void ForgetSyncSession(const std::string& userId) {
    std::error_code ec;
    std::filesystem::remove(fileOf(userId), ec);
}
