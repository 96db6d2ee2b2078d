// Record file names built from user ids stay one file inside the storage folder.
#include <gtest/gtest.h>

#include <stdexcept>

#include "app/state/StorageFileName.h"

namespace {

TEST(StorageFileName, EncodesOnlyWhatCouldLeaveTheFolder) {
    struct Case {
        std::string name;
        std::string file;
    };
    // An encoded byte becomes % and two uppercase hex digits, so "/" (0x2F) turns into "%2F". The
    // % sign is encoded too, otherwise "a/b" and "a%2Fb" would share one file. Dots are encoded
    // only when the whole name is "." or "..". Valid Korean text passes through, while control
    // characters and broken UTF-8 do not. The name with a NUL needs its explicit length of 10,
    // since a plain literal would end at the NUL.
    const Case cases[] = {
        {"Auth.offline", "Auth.offline"},
        {"Auth.kim@example.com", "Auth.kim@example.com"},
        {"Auth.a/b", "Auth.a%2Fb"},
        {"Auth.../../etc/passwd", "Auth...%2F..%2Fetc%2Fpasswd"},
        {"Auth.a\\b", "Auth.a%5Cb"},
        {"Auth.100%", "Auth.100%25"},
        {"Auth.%2F", "Auth.%252F"},  // an id that looks encoded stays distinct
        {"Auth.김 민수", "Auth.김 민수"},
        {"Auth.tab\there", "Auth.tab%09here"},
        {std::string("Auth.nul\0x", 10), "Auth.nul%00x"},
        {"Auth.del\x7F", "Auth.del%7F"},
        {"Auth.c1\xC2\x85", "Auth.c1%C2%85"},
        {"Auth.bad\xFF\xC3", "Auth.bad%FF%C3"},
        {".", "%2E"},
        {"..", "%2E%2E"},
        {"...", "..."},
    };
    for (const Case& c : cases) {
        const std::string file = storageFileName(c.name);
        EXPECT_EQ(file, c.file) << c.name;
        EXPECT_EQ(file.find('/'), std::string::npos);
    }
}

TEST(StorageFileName, EmptyNameIsAProgrammingError) { EXPECT_THROW(storageFileName(""), std::invalid_argument); }

}  // namespace
