// Errors raised by the record file codec: a stream that is not a well-formed record of the kind
// asked for. The message says what was wrong and, where known, at which byte.
#pragma once

#include <stdexcept>
#include <string>

// The bytes are not a decodable record: truncated, corrupted, or not a record file at all.
class NrbfError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The bytes are a well-formed record, but of another kind than the one asked for.
class NrbfRecordKindError : public NrbfError {
public:
    using NrbfError::NrbfError;
};
