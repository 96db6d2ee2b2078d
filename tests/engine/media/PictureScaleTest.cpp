// Loading pictures for the learner's profile: by content, scaled down to a largest side, and
// refusing what is not a picture.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/media/PictureCodec.h"
#include "engine/media/PictureScale.h"
#include "tests/engine/media/MediaFixtures.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Gives each test a fresh directory of its own, so fixed names such as "photo.jpg" cannot collide
// between tests or between parallel runs.
class PictureFiles : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "vk_scale_XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs the string's own writable
        // buffer, and dir_ may be set only after the call.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        // With an error code, remove_all reports a failure instead of throwing, so a failed
        // clean-up does not fail the test.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        fs::path file = dir_ / name;
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // file is complete before its path is returned.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return file;
    }
    fs::path dir_;
};

TEST(ScaledToFit, KeepsTheAspectRatioAndAveragesPixels) {
    struct Case {
        int w, h, maxSide, ew, eh;
    };
    // The larger side becomes maxSide and the other follows in proportion: 3000x4000 at 2048 gives
    // 3000 * 2048 / 4000 = 1536. A picture already within the limit, such as 100x50, is not
    // enlarged. For 5000x10 at 100 the short side would be 0.2, and it is held at one pixel.
    const Case cases[] = {
        {3000, 4000, 2048, 1536, 2048}, {4000, 3000, 2048, 2048, 1536}, {2048, 2048, 2048, 2048, 2048},
        {100, 50, 2048, 100, 50},       {5000, 10, 100, 100, 1},
    };
    for (const Case& c : cases) {
        Picture scaled = scaledToFit(Picture(c.w, c.h, Rgba8{10, 20, 30, 255}), c.maxSide);
        EXPECT_EQ(scaled.width(), c.ew) << c.w << "x" << c.h;
        EXPECT_EQ(scaled.height(), c.eh) << c.w << "x" << c.h;
        EXPECT_EQ(scaled.pixel(0, 0), (Rgba8{10, 20, 30, 255}));
    }
    // A black and white checkerboard halves into grey.
    Picture board(4, 4);
    // Each 2x2 block holds two white and two black pixels, so a colour channel averages 510 / 4 =
    // 127.5, expected as 128. Picking a single source pixel would give 0 or 255 instead.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) board.setPixel(x, y, (x + y) % 2 ? Rgba8{255, 255, 255, 255} : Rgba8{0, 0, 0, 255});
    EXPECT_EQ(scaledToFit(board, 2).pixel(1, 1), (Rgba8{128, 128, 128, 255}));
}

TEST_F(PictureFiles, AreReadByContentNotByName) {
    const Picture picture(30, 20, Rgba8{1, 2, 3, 255});
    fs::path pngAsJpg = write("photo.jpg", encodePng(picture));
    // JPEG is lossy, so only the size is compared for this file, while the PNG must come back
    // pixel for pixel.
    fs::path jpegAsPng = write("shot.png", encodeJpeg(picture, 95));
    EXPECT_EQ(loadPictureFitting(pngAsJpg, 2048), picture);
    Picture jpeg = loadPictureFitting(jpegAsPng, std::nullopt);
    EXPECT_EQ(jpeg.width(), 30);
    EXPECT_EQ(jpeg.height(), 20);
}

TEST_F(PictureFiles, LargePicturesAreScaledDownOnLoad) {
    fs::path big = write("big.png", encodePng(Picture(2600, 1300, Rgba8{9, 9, 9, 255})));
    Picture loaded = loadPictureFitting(big, 2048);
    EXPECT_EQ(loaded.width(), 2048);
    EXPECT_EQ(loaded.height(), 1024);
    EXPECT_EQ(loadPictureFitting(big, std::nullopt).width(), 2600) << "no limit when none is given";
}

TEST_F(PictureFiles, WhatIsNoPictureIsRefused) {
    std::vector<std::uint8_t> png = encodePng(Picture(64, 64, Rgba8{200, 0, 0, 255}));
    // The first half still begins with the PNG signature, so looking at the leading bytes alone is
    // not enough to refuse it.
    std::vector<std::uint8_t> truncated(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    // A well-formed header that claims a picture far beyond what a decoder accepts.
    media_test::Bytes huge = media_test::makePng({1, 1}, [](int, int, int) { return 0u; });
    const std::uint32_t side = 100000;
    // Bytes 16 to 19 of a PNG hold the width and bytes 20 to 23 the height, highest byte first.
    // The shifts run 24, 16, 8, 0, so 100000 is stored as 0x00, 0x01, 0x86, 0xA0.
    for (int i = 0; i < 4; ++i) {
        huge[16 + i] = static_cast<std::uint8_t>(side >> (24 - 8 * i));
        huge[20 + i] = static_cast<std::uint8_t>(side >> (24 - 8 * i));
    }
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    const std::vector<Case> cases = {
        {"notes.jpg", {'h', 'e', 'l', 'l', 'o'}},
        {"empty.png", {}},
        {"half.png", truncated},
        {"huge.png", std::vector<std::uint8_t>(huge.begin(), huge.end())},
    };
    // A refusal is an empty picture, not an exception, and a file that does not exist is answered
    // in the same way.
    for (const Case& c : cases) EXPECT_TRUE(loadPictureFitting(write(c.name, c.bytes), 2048).empty()) << c.name;
    EXPECT_TRUE(loadPictureFitting(dir_ / "missing.png", 2048).empty());
}

}  // namespace
}  // namespace engine
