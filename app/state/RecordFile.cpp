#include "app/state/RecordFile.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

#include "app/state/StorageError.h"

namespace {

[[noreturn]] void failWith(const std::string& what, const std::filesystem::path& file, int error) {
    throw StorageError(what + " " + file.string() + ": " + std::strerror(error));
}

void writeAll(int fd, std::string_view bytes, const std::filesystem::path& file) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            failWith("cannot write", file, errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// Makes a rename in `folder` survive a power loss.
void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;   // the rename is done; durability of the folder entry is best effort
    ::fsync(fd);
    ::close(fd);
}

std::string utcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

} // namespace

namespace RecordFile {

std::string read(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) failWith("cannot open", file, errno);
    std::string bytes;
    char buffer[16384];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            failWith("cannot read", file, error);
        }
        if (count == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(fd);
    return bytes;
}

void replace(const std::filesystem::path& file, std::string_view bytes, Stop stop) {
    // mkstemp never opens an existing file, so the temporary cannot clobber another record.
    std::string temporary = file.string() + ".tmp-XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) failWith("cannot create a temporary file for", file, errno);
    try {
        writeAll(fd, bytes, temporary);
        if (::fsync(fd) != 0) failWith("cannot flush", temporary, errno);
    } catch (...) {
        ::close(fd);
        ::unlink(temporary.c_str());
        throw;
    }
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        failWith("cannot close", temporary, error);
    }
    if (stop == Stop::AfterTemporaryFile) return;
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        failWith("cannot rename the temporary file over", file, error);
    }
    syncFolder(file.parent_path());
}

std::filesystem::path setAside(const std::filesystem::path& file) {
    const std::string base = file.string() + ".corrupt-" + utcStamp();
    for (int attempt = 1; attempt < 1000; ++attempt) {
        const std::string target = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
            syncFolder(file.parent_path());
            return target;
        }
        if (errno == EEXIST) continue;
        if (errno == EINVAL || errno == ENOSYS) {
            // A file system without no-replace renames: check first (only this process writes here).
            std::error_code ignored;
            if (std::filesystem::exists(target, ignored)) continue;
            if (::rename(file.c_str(), target.c_str()) == 0) return target;
        }
        failWith("cannot set aside", file, errno);
    }
    throw StorageError("cannot set aside " + file.string() + ": no free name");
}

} // namespace RecordFile
