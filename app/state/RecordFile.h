// Reading, replacing and setting aside record files. A record is replaced by writing a
// temporary file beside it, flushing it to the disk and renaming it over the old one, so a
// crash or a full disk at any moment leaves either the old record or the new one, never none.
#pragma once

#include <sys/types.h>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/FileBytes.h"

namespace RecordFile {

// The system calls behind reads and replaces, one virtual each, so that tests can record their
// order or make one of them fail. The defaults are the plain POSIX calls. A read is the engine's
// bounded read (open, status, read, close) over these same calls.
class Operations : public engine::FileCalls {
public:
    virtual int open(const char* path, int flags);
    // mkostemp: fills in the X's of `pattern`.
    virtual int createTemporary(std::string& pattern);
    virtual ssize_t read(int fd, void* buffer, std::size_t size);
    virtual ssize_t write(int fd, const void* data, std::size_t size);
    virtual int flush(int fd);  // fsync
    virtual int close(int fd);
    virtual int rename(const char* from, const char* to);
    virtual int unlink(const char* path);
    // Makes the folder's entries (a rename) survive a power loss; best effort.
    virtual void flushFolder(const std::filesystem::path& folder);
};

// The POSIX calls.
Operations& systemOperations();

// Where a replace stops; tests stop it early to stand for a crash.
enum class Stop { Never, AfterTemporaryFile };

// The suffix of a replace's temporary file, before its six random characters.
inline constexpr std::string_view kTemporaryMark = ".tmp-";

// The whole file, which must be a regular file not longer than `maxBytes`: it is opened without
// waiting and its size is checked before anything is read. Throws NotARecordFile (a StorageError:
// RecordTooLarge past the cap) for anything else there, StorageError when it cannot be read.
std::string read(const std::filesystem::path& file, std::size_t maxBytes, Operations& ops = systemOperations());

// Makes `file` hold exactly `bytes`: write, flush and close a temporary file, rename it over
// `file`, flush the folder. Throws StorageError, leaving the old file as it was and no temporary.
void replace(const std::filesystem::path& file, std::string_view bytes, Stop stop = Stop::Never,
             Operations& ops = systemOperations());

// Renames `file` to "<file>.corrupt-<UTC time>" (with "-2", "-3", ... if that exists) without
// replacing any other file; returns the new path. Throws StorageError.
std::filesystem::path setAside(const std::filesystem::path& file);

// Whether `name` is a replace's temporary of our own naming: "<record>.tmp-" and six characters
// of mkstemp's alphabet.
bool isTemporaryName(std::string_view name);

}  // namespace RecordFile
