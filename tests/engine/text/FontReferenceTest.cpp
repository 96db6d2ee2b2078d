// The font reference of the shipped data: what it names wins, what it leaves out keeps the
// default, and a damaged line is skipped with a warning instead of breaking the start.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/Log.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/FontReference.h"

namespace engine::text {
namespace {

TEST(FontReference, NamedFilesOverrideTheDefaults) {
    struct Case {
        const char* text;
        const char* regular;  // null: the default
        const char* bold;
        bool warns;
    };
    const Case cases[] = {
        {"regular=/fonts/a.ttc\nbold=/fonts/b.ttc\n", "/fonts/a.ttc", "/fonts/b.ttc", false},
        {"# comment\n\n  bold = /fonts/b.ttc  \n", nullptr, "/fonts/b.ttc", false},
        {"italic=/fonts/i.ttc\nregular=\n", nullptr, nullptr, true},
        {"regular /fonts/a.ttc\n", nullptr, nullptr, true},
        {"", nullptr, nullptr, false},
    };
    for (const Case& c : cases) {
        Log::Capture log;
        std::istringstream in(c.text);
        const FontFiles files = readFontReference(in);
        EXPECT_EQ(files.regular, c.regular ? std::filesystem::path(c.regular) : FontLibrary::defaultRegularPath())
            << c.text;
        EXPECT_EQ(files.bold, c.bold ? std::filesystem::path(c.bold) : FontLibrary::defaultBoldPath()) << c.text;
        EXPECT_EQ(log.contains(LogLevel::Warning, "font reference"), c.warns) << c.text;
    }
}

TEST(FontReference, TheShippedReferenceNamesFontsThatExist) {
    const FontFiles files = fontFilesFor(VK_DATA_DIR);
    EXPECT_TRUE(std::filesystem::exists(files.regular)) << files.regular;
    EXPECT_TRUE(std::filesystem::exists(files.bold)) << files.bold;
}

}  // namespace
}  // namespace engine::text
