/*
 * Moves whole records between memory and disk over POSIX calls and reports failures as
 * StorageError with the file and the system's reason. replace keeps a fixed order: create a
 * temporary, write, flush, close, rename, flush the folder; a failure up to the rename removes the
 * temporary. read and replace go through an Operations object, while setAside calls the system
 * directly. isTemporaryName recognises the names replace makes, so that leftovers can be found
 * later.
 */
#include "app/state/RecordFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "app/state/StorageError.h"

namespace {

[[noreturn]] void failWith(const std::string& what, const std::filesystem::path& file, int error) {
    throw StorageError(what + " " + file.string() + ": " + std::strerror(error));
}

// write may take fewer bytes than offered, so the loop sends the rest: of 100 bytes, a call that
// takes 60 leaves 40 for the next. A call interrupted by a signal before it wrote anything is
// repeated.
void writeAll(RecordFile::Operations& ops, int fd, std::string_view bytes, const std::filesystem::path& file) {
    while (!bytes.empty()) {
        const ssize_t written = ops.write(fd, bytes.data(), bytes.size());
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
    if (fd < 0) return;  // the rename is done; durability of the folder entry is best effort
    ::fsync(fd);
    ::close(fd);
}

bool temporaryCharacter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

std::string utcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

}  // namespace

namespace RecordFile {

int Operations::open(const char* path, int flags) { return ::open(path, flags); }
// mkostemp writes the chosen characters into the string's own buffer, so the caller's string then
// holds the real name.
int Operations::createTemporary(std::string& pattern) { return ::mkostemp(pattern.data(), O_CLOEXEC); }
ssize_t Operations::read(int fd, void* buffer, std::size_t size) { return ::read(fd, buffer, size); }
ssize_t Operations::write(int fd, const void* data, std::size_t size) { return ::write(fd, data, size); }
int Operations::flush(int fd) { return ::fsync(fd); }
int Operations::close(int fd) { return ::close(fd); }
int Operations::rename(const char* from, const char* to) { return ::rename(from, to); }
int Operations::unlink(const char* path) { return ::unlink(path); }
void Operations::flushFolder(const std::filesystem::path& folder) { syncFolder(folder); }

Operations& systemOperations() {
    static Operations system;
    return system;
}

std::string read(const std::filesystem::path& file, std::size_t maxBytes, Operations& ops) {
    std::string bytes;
    const engine::FileRead read = engine::readFileBytes(file, maxBytes, bytes, 0, ops);
    // The exception type matters to RecordStore::load: it sets a file aside on NotARecordFile,
    // RecordTooLarge included, but passes a plain StorageError on and leaves the file in place.
    switch (read.status) {
        case engine::FileReadStatus::Read: return bytes;
        case engine::FileReadStatus::NotAFile: throw NotARecordFile(read.describe(file, maxBytes));
        case engine::FileReadStatus::TooLarge:
            throw RecordTooLarge(file.string() + " holds " + std::to_string(read.size) +
                                 " bytes, more than a record's " + std::to_string(maxBytes));
        case engine::FileReadStatus::Missing:
        case engine::FileReadStatus::Failed: break;
    }
    throw StorageError(read.describe(file, maxBytes));
}

void replace(const std::filesystem::path& file, std::string_view bytes, Stop stop, Operations& ops) {
    // mkstemp never opens an existing file, so the temporary cannot clobber another record.
    std::string temporary = file.string() + std::string(kTemporaryMark) + "XXXXXX";
    const int fd = ops.createTemporary(temporary);
    if (fd < 0) failWith("cannot create a temporary file for", file, errno);
    try {
        writeAll(ops, fd, bytes, temporary);
        // The bytes must be on the disk before the rename, or a power loss could leave the
        // record's name on an empty or partial file.
        if (ops.flush(fd) != 0) failWith("cannot flush", temporary, errno);
    } catch (...) {
        ops.close(fd);
        ops.unlink(temporary.c_str());
        throw;
    }
    if (ops.close(fd) != 0) {
        // Saved at once, since unlink may overwrite errno. The descriptor is not closed again, as
        // its number may by then belong to another file.
        const int error = errno;
        ops.unlink(temporary.c_str());
        failWith("cannot close", temporary, error);
    }
    // Leaves the finished temporary beside the untouched old record, as a crash at this point
    // would.
    if (stop == Stop::AfterTemporaryFile) return;
    if (ops.rename(temporary.c_str(), file.c_str()) != 0) {
        const int error = errno;
        ops.unlink(temporary.c_str());
        failWith("cannot rename the temporary file over", file, error);
    }
    ops.flushFolder(file.parent_path());
}

bool isTemporaryName(std::string_view name) {
    // The last mark counts, since a record's name may contain one itself: "a.tmp-b.tmp-Ab12Cd"
    // gives the tail "Ab12Cd". A mark at position 0 leaves no record name and is refused.
    const std::size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string_view::npos || mark == 0) return false;
    const std::string_view tail = name.substr(mark + kTemporaryMark.size());
    if (tail.size() != 6) return false;
    for (char c : tail)
        if (!temporaryCharacter(c)) return false;
    return true;
}

std::filesystem::path setAside(const std::filesystem::path& file) {
    const std::string base = file.string() + ".corrupt-" + utcStamp();
    // The stamp counts whole seconds, so the same file set aside twice within one second collides;
    // attempts 2 to 999 then add "-2" to "-999".
    for (int attempt = 1; attempt < 1000; ++attempt) {
        const std::string target = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        // RENAME_NOREPLACE makes the check for an existing target and the rename a single step.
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

}  // namespace RecordFile
