// A record file that could not be read or written for a reason outside the record itself: the
// storage folder or file system refused (permissions, full disk, a folder in the way).
#pragma once

#include <stdexcept>

class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file that cannot be a record whatever it holds: not a regular file (a pipe, a device) or far
// longer than any record. It is not read at all, and is treated as a damaged record.
class NotARecordFile : public StorageError {
public:
    using StorageError::StorageError;
};

// A file far longer than any record.
class RecordTooLarge : public NotARecordFile {
public:
    using NotARecordFile::NotARecordFile;
};
