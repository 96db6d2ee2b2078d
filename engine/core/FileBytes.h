// Reading a whole file into memory, bounded. Every file the app reads whole (pictures, sounds,
// content tables, the reminder schedule, the learner's records) comes through here, because a
// path can name anything: a folder, a pipe that never sends a byte, a device that never ends, a
// sparse file of gigabytes. A file is opened without waiting (a pipe with no writer would block
// the open), taken only if it is a regular file, and read only if its size, checked before the
// first byte is read, is within the caller's cap; one that grows past the cap while it is read is
// refused as well.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// The system calls behind a read, one virtual each, so that tests can count them or make one
// fail. The defaults are the plain POSIX calls.
class FileCalls {
public:
    virtual ~FileCalls() = default;
    virtual int open(const char* path, int flags);
    virtual int status(int fd, struct stat& info);  // fstat
    virtual ssize_t read(int fd, void* buffer, std::size_t size);
    virtual int close(int fd);
};

// The POSIX calls.
FileCalls& systemFileCalls();

enum class FileReadStatus {
    Read,      // the whole file is in the buffer
    Missing,   // nothing at the path (or a part of it is not a folder)
    NotAFile,  // a folder, a pipe, a device or a socket
    TooLarge,  // longer than the cap (found before reading, or while reading)
    Failed,    // the system refused: permissions, an I/O error
};

struct FileRead {
    FileReadStatus status = FileReadStatus::Failed;
    int error = 0;           // errno of a failed open, status or read
    mode_t type = 0;         // the S_IFMT bits of what was found, once it was opened
    std::uint64_t size = 0;  // the size found (TooLarge: the size that was refused)

    bool ok() const { return status == FileReadStatus::Read; }
    // Why the file was not read, for a message that names the file already: "is a folder, not a
    // file", "holds 3221225472 bytes, more than the 67108864 allowed", "cannot be read:
    // Permission denied".
    std::string reason(std::size_t maxBytes) const;
    // One line for a log: the file, then the reason.
    std::string describe(const std::filesystem::path& file, std::size_t maxBytes) const;
};

// What a file of this type is called in a message: "a folder", "a pipe", "a device", ...
const char* fileTypeName(mode_t type);

// The whole of `file` into `out` (emptied on any failure). `slack` bytes of capacity are kept
// after the content, for a parser that reads a little past the end.
FileRead readFileBytes(const std::filesystem::path& file, std::size_t maxBytes, std::vector<std::uint8_t>& out,
                       FileCalls& calls = systemFileCalls());
FileRead readFileBytes(const std::filesystem::path& file, std::size_t maxBytes, std::string& out, std::size_t slack = 0,
                       FileCalls& calls = systemFileCalls());

// A regular file opened for reading without waiting, for readers that take only a part of it
// (a picture's header). Not open (fd() < 0) when `file` is not a regular file or cannot be
// opened; `result` then says why.
class RegularFile {
public:
    explicit RegularFile(const std::filesystem::path& file, FileCalls& calls = systemFileCalls());
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    int fd() const { return fd_; }
    const FileRead& result() const { return result_; }

private:
    FileCalls& calls_;
    int fd_ = -1;
    FileRead result_;
};

}  // namespace engine
