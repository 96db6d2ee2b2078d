/*
 * Reads through FileCalls, so every system call can be replaced. RegularFile opens the path,
 * checks its type and owns the descriptor; readWhole takes the size it found, holds it against the
 * cap and then reads to the end, and both readFileBytes overloads pass straight to it. The outcome
 * travels as a FileRead: its status tells which of the other fields count, and reason turns them
 * into words.
 */
#include "engine/core/FileBytes.h"

#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace engine {

namespace {

// How far past the size found a read looks, to notice a file that grew.
constexpr std::size_t kGrowthProbe = 64 * 1024;

FileRead failed(FileReadStatus status, int error) {
    FileRead result;
    result.status = status;
    result.error = error;
    return result;
}

template <class Bytes>
FileRead readWhole(const std::filesystem::path& file, std::size_t maxBytes, Bytes& out, std::size_t slack,
                   FileCalls& calls) {
    // Emptied before the open, so a path that cannot be opened leaves no old content in the
    // caller's buffer.
    out.clear();
    RegularFile opened(file, calls);
    FileRead result = opened.result();
    if (opened.fd() < 0) return result;
    if (result.size > maxBytes) {
        result.status = FileReadStatus::TooLarge;
        return result;
    }
    // The cast loses nothing, since the size is at most maxBytes, itself a size_t.
    const std::size_t expected = static_cast<std::size_t>(result.size);
    // One byte over the cap, to tell a file that just fits from one that is too long. With
    // maxBytes 10 and a file of 10 bytes the buffer grows to 11: a read of 0 ends the loop with
    // success, a read of 1 makes got 11 and the file is refused. The test keeps SIZE_MAX + 1 from
    // wrapping to 0.
    const std::size_t past = maxBytes < SIZE_MAX ? maxBytes + 1 : maxBytes;
    out.reserve(expected + slack);
    out.resize(expected);
    std::size_t got = 0;
    for (;;) {
        if (got == out.size()) {
            // The size said this much; a file may be written while it is read (and files of
            // /proc say 0), so read on until the end, but never past the cap.
            if (got > maxBytes) {
                out.clear();
                result.status = FileReadStatus::TooLarge;
                // Counts the bytes seen until the refusal, one more than the cap, not the file's
                // full length.
                result.size = got;
                return result;
            }
            out.resize(std::min(got + kGrowthProbe, past));
        }
        const ssize_t count = calls.read(opened.fd(), out.data() + got, out.size() - got);
        if (count < 0) {
            // A signal cut the call short before any byte came; got has not moved, so the same
            // read is tried again.
            if (errno == EINTR) continue;
            const int error = errno;
            out.clear();
            result.status = FileReadStatus::Failed;
            result.error = error;
            return result;
        }
        if (count == 0) break;
        got += static_cast<std::size_t>(count);
    }
    // Cuts off the part of the last growth that no read filled.
    out.resize(got);
    // The first reserve went by the size found at the open. A file that grew since may have eaten
    // into the slack, so it is ensured again for the bytes really read.
    if (out.capacity() < got + slack) out.reserve(got + slack);
    result.status = FileReadStatus::Read;
    result.size = got;
    return result;
}

}  // namespace

int FileCalls::open(const char* path, int flags) { return ::open(path, flags); }
int FileCalls::status(int fd, struct stat& info) { return ::fstat(fd, &info); }
ssize_t FileCalls::read(int fd, void* buffer, std::size_t size) { return ::read(fd, buffer, size); }
int FileCalls::close(int fd) { return ::close(fd); }

FileCalls& systemFileCalls() {
    static FileCalls system;
    return system;
}

const char* fileTypeName(mode_t type) {
    switch (type & S_IFMT) {
        case S_IFREG: return "a file";
        case S_IFDIR: return "a folder";
        case S_IFIFO: return "a pipe";
        case S_IFCHR:
        case S_IFBLK: return "a device";
        case S_IFSOCK: return "a socket";
        default: return "not a file";
    }
}

std::string FileRead::reason(std::size_t maxBytes) const {
    switch (status) {
        case FileReadStatus::Read: return "was read";
        case FileReadStatus::NotAFile: return std::string("is ") + fileTypeName(type) + ", not a file";
        case FileReadStatus::TooLarge:
            return "holds " + std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) + " allowed";
        case FileReadStatus::Missing:
        case FileReadStatus::Failed: break;
    }
    return std::string("cannot be read: ") + std::strerror(error);
}

std::string FileRead::describe(const std::filesystem::path& file, std::size_t maxBytes) const {
    return file.string() + " " + reason(maxBytes);
}

// The type and size come from the open descriptor, not from the path, so they belong to the very
// file that is read later even if the path is replaced meanwhile.
RegularFile::RegularFile(const std::filesystem::path& file, FileCalls& calls) : calls_(calls) {
    // O_NONBLOCK: opening a pipe that has no writer would wait for one. It changes nothing for
    // the regular files that are read afterwards.
    const int fd = calls_.open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        result_ = failed(error == ENOENT || error == ENOTDIR ? FileReadStatus::Missing : FileReadStatus::Failed, error);
        return;
    }
    struct stat info {};
    if (calls_.status(fd, info) != 0) {
        // errno is copied before close, which could overwrite it.
        result_ = failed(FileReadStatus::Failed, errno);
        calls_.close(fd);
        return;
    }
    // Set before the type check, because reason names the type of a refused file.
    result_.type = info.st_mode & S_IFMT;
    if (!S_ISREG(info.st_mode)) {
        result_.status = FileReadStatus::NotAFile;
        calls_.close(fd);
        return;
    }
    result_.size = static_cast<std::uint64_t>(info.st_size);
    result_.status = FileReadStatus::Read;
    // Set only on success. The exits above close the descriptor themselves and leave fd_ at -1, so
    // the destructor does not close it twice.
    fd_ = fd;
}

RegularFile::~RegularFile() {
    if (fd_ >= 0) calls_.close(fd_);
}

FileRead readFileBytes(const std::filesystem::path& file, std::size_t maxBytes, std::vector<std::uint8_t>& out,
                       FileCalls& calls) {
    return readWhole(file, maxBytes, out, 0, calls);
}

FileRead readFileBytes(const std::filesystem::path& file, std::size_t maxBytes, std::string& out, std::size_t slack,
                       FileCalls& calls) {
    return readWhole(file, maxBytes, out, slack, calls);
}

}  // namespace engine
