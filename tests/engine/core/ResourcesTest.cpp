// Resource paths resolve against the data folder with the allowed extensions; what is missing
// gives nothing and a warning naming the path.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "tests/engine/core/EngineFixture.h"

namespace engine::test {
namespace {

namespace fs = std::filesystem;

class ResourcesTest : public ::testing::Test {
protected:
    ResourcesTest() {
        // The process id keeps test processes running at the same time from sharing a folder,
        // which the destructor of one would delete under the other.
        folder = fs::temp_directory_path() / ("core_resources_" + std::to_string(::getpid()));
        fs::create_directories(folder / "Images" / "Icons");
        fs::create_directories(folder / "Sounds");
        touch("Images/Icons/star.jpg");
        touch("Images/Icons/star.jpeg");
        touch("Images/logo.png");
        touch("Sounds/click.ogg");
        engine = std::make_unique<Engine>(EngineConfig{folder}, std::make_unique<HeadlessBackend>());
    }
    ~ResourcesTest() override {
        // The engine goes first because it was set up with this folder; the files are removed only
        // once nothing of it is left to use them.
        engine.reset();
        fs::remove_all(folder);
    }
    // The temporary stream is closed at the end of the statement, so the file exists on return. It
    // creates no directories, so the parent must be there already. The content is no real picture
    // or sound, as the lookup goes by path alone.
    void touch(const char* relative) { std::ofstream(folder / relative) << "x"; }

    fs::path folder;
    std::unique_ptr<Engine> engine;
};

TEST_F(ResourcesTest, FindsFilesByPathWithoutExtension) {
    Resources& r = engine->resources();
    struct Case {
        const char* path;
        bool image;
        const char* expected;  // relative to the folder, null for nothing
    };
    // The last two rows point outside the data folder. A plain join would not hold the absolute
    // one back, since std::filesystem drops the left side when the right side is absolute.
    const Case cases[] = {
        {"Images/logo", true, "Images/logo.png"},
        {"Images/Icons/star", true, "Images/Icons/star.jpg"},  // first extension in order wins
        {"Sounds/click", false, "Sounds/click.ogg"},
        {"Images/logo.png", true, "Images/logo.png"},
        {"Sounds/logo", false, nullptr},
        {"Images/missing", true, nullptr},
        {"../etc/passwd", true, nullptr},
        {"/etc/passwd", true, nullptr},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps the warning of one path from satisfying or spoiling
        // the check of the next.
        Log::Capture capture;
        auto found = c.image ? r.findImage(c.path) : r.findSound(c.path);
        if (c.expected) {
            ASSERT_TRUE(found.has_value()) << c.path;
            EXPECT_EQ(*found, folder / c.expected) << c.path;
            EXPECT_TRUE(capture.lines().empty());
        } else {
            EXPECT_FALSE(found.has_value()) << c.path;
            EXPECT_TRUE(capture.contains(LogLevel::Warning, c.path)) << c.path;
        }
    }
}

}  // namespace
}  // namespace engine::test
