// Reading, replacing and setting aside record files. A record is replaced by writing a
// temporary file beside it, flushing it to the disk and renaming it over the old one, so a
// crash or a full disk at any moment leaves either the old record or the new one, never none.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace RecordFile {

// Where a replace stops; tests stop it early to stand for a crash.
enum class Stop { Never, AfterTemporaryFile };

// The whole file. Throws StorageError.
std::string read(const std::filesystem::path& file);

// Makes `file` hold exactly `bytes`. Throws StorageError, leaving the old file as it was.
void replace(const std::filesystem::path& file, std::string_view bytes, Stop stop = Stop::Never);

// Renames `file` to "<file>.corrupt-<UTC time>" (with "-2", "-3", ... if that exists) without
// replacing any other file; returns the new path. Throws StorageError.
std::filesystem::path setAside(const std::filesystem::path& file);

} // namespace RecordFile
