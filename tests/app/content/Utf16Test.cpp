#include <gtest/gtest.h>

#include "app/content/Utf16.h"

namespace {

TEST(Utf16Length, CountsUtf16Units) {
    struct Case {
        const char* text;
        std::size_t units;
    };
    const Case cases[] = {
        {"", 0},
        {"abc", 3},
        {"진도", 2},
        {"Tiếng Việt", 10},
        {"\xF0\x9F\x98\x80", 2},  // one character beyond U+FFFF
        {"a\xE2\x98\x85"
         "b",
         3},              // the answer separator
        {"\xFF\xFE", 2},  // stray bytes count one each
        {"\xE2\x98", 2},  // a cut sequence
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(utf16Length(c.text), c.units);
    }
}

}  // namespace
