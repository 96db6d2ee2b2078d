// A record file that could not be read or written for a reason outside the record itself: the
// storage folder or file system refused (permissions, full disk, a folder in the way).
#pragma once

#include <stdexcept>

class StorageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file far longer than any record: not read at all, and treated as a damaged record.
class RecordTooLarge : public StorageError {
public:
    using StorageError::StorageError;
};
