// The one place where a record's name becomes a file name in the storage folder. Names are
// built from user ids typed at sign-in, so the file name must always stay a single file inside
// the folder whatever the id holds.
#pragma once

#include <string>
#include <string_view>

// Each "/", "\", "%", control character and byte of an ill-formed UTF-8 sequence becomes "%"
// and two upper-case hex digits; every other character (".", "@", spaces, Korean, ...) stays.
// The whole names "." and ".." become "%2E" and "%2E%2E". Throws std::invalid_argument for an
// empty name, which names no file.
std::string storageFileName(std::string_view name);
