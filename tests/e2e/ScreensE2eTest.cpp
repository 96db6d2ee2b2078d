// End-to-end: the scripts screens_*.txt that make the pictures in docs/screenshots run against
// the built vkbusiness program with SDL's offscreen renderer, in a fresh storage folder and a
// scratch working folder, and leave a screenshot of the default window size for every screen.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/media/Picture.h"
#include "engine/media/PictureCodec.h"

namespace {

namespace fs = std::filesystem;

const fs::path kBinary = fs::path(VK_BINARY_DIR) / "app" / "vkbusiness";
const fs::path kScripts = fs::path(VK_SOURCE_DIR) / "tests" / "e2e";

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string shellQuoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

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
        std::string pattern = (fs::temp_directory_path() / "vk_screens_e2e_XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        fs::create_directories(dir_ / "docs" / "screenshots");
        ASSERT_TRUE(fs::exists(kBinary)) << kBinary;
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
};

// The script writes docs/screenshots/<screen>_<language>.png relative to where it runs.
TEST_P(ScreensE2e, TheScriptWalksTheFirstScreensAndPhotographsEach) {
    const std::string language = GetParam();
    const fs::path script = kScripts / ("screens_" + language + ".txt");
    const std::string command = "cd " + shellQuoted(dir_.string()) + " && " + shellQuoted(kBinary.string()) +
                                " --offscreen --data " + shellQuoted(VK_DATA_DIR) + " --storage " +
                                shellQuoted((dir_ / "storage").string()) + " --script " +
                                shellQuoted(script.string()) + " < /dev/null > out 2> err";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << readFile(dir_ / "out") << readFile(dir_ / "err");

    for (const char* screen : {"start", "category", "tutorial", "studylist", "introduce"}) {
        const fs::path shot = dir_ / "docs" / "screenshots" / (std::string(screen) + "_" + language + ".png");
        ASSERT_TRUE(fs::exists(shot)) << shot;
        const engine::Picture picture = engine::loadPicture(shot);
        EXPECT_EQ(picture.width(), 540) << shot;
        EXPECT_EQ(picture.height(), 960) << shot;
        EXPECT_TRUE(hasSeveralColours(picture)) << shot << " is one flat colour: nothing was drawn";
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreensE2e, ::testing::Values("kor", "eng"));

} // namespace
