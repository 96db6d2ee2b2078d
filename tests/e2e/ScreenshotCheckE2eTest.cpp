// The freshness check of docs/screenshots (tools/compare_shots, run by scripts/make_screenshots.sh
// --check in CI): a committed picture that no longer matches a fresh one fails it, by name; a copy,
// or a picture a rounding apart, passes; a fresh picture with no committed copy fails.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/media/PictureCodec.h"
#include "tests/e2e/support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

// Runs the compare_shots tool on two scratch folders, fresh and committed, which start out holding
// the same pictures copied from the source tree, and judges it by its exit code and printed text.
// All but one of the tests first disturb the committed side in one way, by shifting a block of
// pixels or removing a file, then start the tool. The pictures in the source tree are only read,
// so a test can spoil its copies freely.
class ScreenshotCheck : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, so an unbuilt tool is reported by
        // its path and not as a strange exit code.
        ASSERT_TRUE(fs::exists(checker())) << checker();
        fs::create_directories(fresh());
        fs::create_directories(committed());
        for (const char* name : {"start_kor.png", "start_eng.png"}) {
            fs::copy_file(fs::path(VK_SOURCE_DIR) / "docs" / "screenshots" / name, fresh() / name);
            fs::copy_file(fs::path(VK_SOURCE_DIR) / "docs" / "screenshots" / name, committed() / name);
        }
    }

    static fs::path checker() { return fs::path(VK_BINARY_DIR) / "tools" / "compare_shots"; }
    fs::path fresh() const { return program_.dir() / "fresh"; }
    fs::path committed() const { return program_.dir() / "committed"; }

    // Every channel of the pixels in a 40 x 40 block at (100, 200) moved by `shift`.
    void plant(const fs::path& file, int shift) const {
        engine::Picture picture = engine::loadPicture(file);
        ASSERT_FALSE(picture.empty()) << file;
        const int width = picture.width();
        auto bytes = picture.mutableBytes();
        for (int y = 200; y < 240; ++y)
            for (int x = 100; x < 140; ++x)
                for (int c = 0; c < 3; ++c) {
                    // Four bytes a pixel, rows without gaps: the fourth byte is left as it was,
                    // since c stops at 2.
                    std::uint8_t& channel = bytes[(std::size_t(y) * width + x) * 4 + c];
                    // Moving towards the middle keeps the change exact, as no value can wrap: with
                    // a shift of 40, 128 becomes 88 and 127 becomes 167.
                    channel = std::uint8_t(channel >= 128 ? channel - shift : channel + shift);
                }
        const std::vector<std::uint8_t> png = engine::encodePng(picture);
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    }

    e2e::ProgramRun program_{"vk_screenshot_check"};
};

// ProgramRun starts the app; the checker is another program, started here through the shell.
e2e::RunResult runChecker(const fs::path& dir, const fs::path& fresh, const fs::path& committed) {
    const std::string command = e2e::shellQuoted((fs::path(VK_BINARY_DIR) / "tools" / "compare_shots").string()) + " " +
                                e2e::shellQuoted(fresh.string()) + " " + e2e::shellQuoted(committed.string()) + " > " +
                                e2e::shellQuoted((dir / "check.out").string()) + " 2>&1";
    // std::system gives a wait status, not an exit code, so it is unpacked below; a shell that did
    // not exit normally becomes -1, which no test here expects.
    const int status = std::system(command.c_str());
    e2e::RunResult result;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = e2e::readFile(dir / "check.out");
    return result;
}

TEST_F(ScreenshotCheck, CopiesPass) {
    const e2e::RunResult r = runChecker(program_.dir(), fresh(), committed());
    EXPECT_EQ(r.exitCode, 0) << r.out;
    // The count follows the two names copied in SetUp and changes with that list.
    EXPECT_NE(r.out.find("2 pictures compared, 0 differ"), std::string::npos) << r.out;
}

TEST_F(ScreenshotCheck, APlantedStalePictureFailsByName) {
    plant(committed() / "start_kor.png", 40);
    const e2e::RunResult r = runChecker(program_.dir(), fresh(), committed());
    EXPECT_EQ(r.exitCode, 1) << r.out;
    // The planted block is 40 x 40, so all 1600 of its pixels must count as different, while the
    // untouched picture must not be named at all.
    EXPECT_NE(r.out.find("differs  start_kor.png: 1600 pixels"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("start_eng.png"), std::string::npos) << r.out;
}

TEST_F(ScreenshotCheck, RoundingWithinTheTolerancePasses) {
    // The same 1600 pixels move, but only by 2 a channel; with the test above, this places the
    // tolerance at 2 or more and below 40.
    plant(committed() / "start_kor.png", 2);
    const e2e::RunResult r = runChecker(program_.dir(), fresh(), committed());
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

TEST_F(ScreenshotCheck, AFreshPictureWithNoCommittedCopyFails) {
    fs::remove(committed() / "start_eng.png");
    const e2e::RunResult r = runChecker(program_.dir(), fresh(), committed());
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_NE(r.out.find("missing  start_eng.png"), std::string::npos) << r.out;
}

}  // namespace
