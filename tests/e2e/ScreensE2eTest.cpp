// End-to-end: the scripts screens_*.txt that make the pictures in docs/screenshots run against
// the built vkbusiness program with SDL's offscreen renderer, in a fresh storage folder and a
// scratch working folder, and leave a screenshot of the default window size for every screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/media/Picture.h"
#include "engine/media/PictureCodec.h"
#include "tests/e2e/support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

// A frame that was drawn has more than one colour on a coarse grid of samples.
bool hasSeveralColours(const engine::Picture& picture) {
    if (picture.width() == 0 || picture.height() == 0) return false;
    const engine::Rgba8 first = picture.pixel(0, 0);
    for (int y = 0; y < picture.height(); y += 40)
        for (int x = 0; x < picture.width(); x += 40) {
            const engine::Rgba8 p = picture.pixel(x, y);
            if (p.r != first.r || p.g != first.g || p.b != first.b) return true;
        }
    return false;
}

class ScreensE2e : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        program_.expectReady();
        fs::create_directories(program_.dir() / "docs" / "screenshots");
    }

    e2e::ProgramRun program_{"vk_screens_e2e"};
};

// The script writes docs/screenshots/<screen>_<language>.png relative to where it runs.
TEST_P(ScreensE2e, TheScriptWalksTheFirstScreensAndPhotographsEach) {
    const std::string language = GetParam();
    const fs::path& dir = program_.dir();
    const fs::path script = e2e::scriptsFolder() / ("screens_" + language + ".txt");
    const e2e::RunResult result = program_.run(
        {"--offscreen", "--data", VK_DATA_DIR, "--storage", (dir / "storage").string(), "--script", script.string()},
        {.workingFolder = dir});
    ASSERT_NE(result.exitCode, -1) << "the program did not exit";
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;

    for (const char* screen : {"start", "category", "tutorial", "studylist", "introduce"}) {
        const fs::path shot = dir / "docs" / "screenshots" / (std::string(screen) + "_" + language + ".png");
        ASSERT_TRUE(fs::exists(shot)) << shot;
        const engine::Picture picture = engine::loadPicture(shot);
        EXPECT_EQ(picture.width(), 540) << shot;
        EXPECT_EQ(picture.height(), 960) << shot;
        EXPECT_TRUE(hasSeveralColours(picture)) << shot << " is one flat colour: nothing was drawn";
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreensE2e, ::testing::Values("kor", "eng", "rus", "vnm"));

}  // namespace
