// The media library loads pictures from their headers: real files in a temporary data folder,
// sizes at load, pixels decoded from the file on first use and kept, damaged bodies found then.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/media/MediaLibrary.h"
#include "engine/media/PictureCodec.h"
#include "tests/engine/media/MediaFixtures.h"
#include "tests/engine/support/StepBackend.h"

using namespace engine;
using namespace media_test;
using namespace engine_test;

namespace {

// Parent folders come first because an ofstream doesn't create them. An existing file is replaced,
// and the temporary stream closes it before the function returns.
void writeFile(const std::filesystem::path& file, const Bytes& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// `count` must not exceed the size: resize would then pad with zeros instead of cutting.
Bytes firstBytes(Bytes bytes, std::size_t count) {
    bytes.resize(count);
    return bytes;
}

// Gives a test an empty data folder of its own process and an engine built over it. Tests write
// their files after the engine exists, so the library has to look at the disk when asked.
class LazyPictureLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = std::filesystem::path(::testing::TempDir()) / ("lazy_picture_data_" + std::to_string(::getpid()));
        std::filesystem::remove_all(data);
        engine = makeEngine(data);
    }
    void TearDown() override { std::filesystem::remove_all(data); }

    std::filesystem::path data;
    Picture wide{40, 30, Rgba8{10, 200, 30, 255}};
    std::unique_ptr<Engine> engine;
    MediaLibrary& library() { return MediaLibrary::of(*engine); }
};

}  // namespace

TEST_F(LazyPictureLibraryTest, ADamagedBodyIsFoundOnFirstUseAndLeavesATransparentPictureOfTheHeaderSize) {
    const Bytes png = encodePng(wide);
    const Bytes jpeg = encodeJpeg(wide, 90);
    // The first 33 bytes of a PNG are the signature (8) and the complete IHDR chunk (25), so the
    // size is readable while the data after it breaks off 30 bytes later. Half of the JPEG
    // likewise still includes its frame header.
    const struct {
        const char* path;
        const char* file;
        Bytes bytes;
    } cases[] = {
        {"Images/cut", "Images/cut.png", firstBytes(png, 33 + 30)},
        {"Images/cut_photo", "Images/cut_photo.jpg", firstBytes(jpeg, jpeg.size() / 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        writeFile(data / c.file, c.bytes);
        // Opened before the load, so that warnings from the load and from the later decode both
        // land in it.
        Log::Capture log;
        const auto picture = library().loadPicture(c.path);
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->width(), 40);
        EXPECT_EQ(picture->height(), 30);
        // Nothing decoded yet: the damage is not known.
        EXPECT_TRUE(log.lines().empty());

        // Comparing needs pixels and so sets off the decode; the checks on size and empty log must
        // come before it.
        EXPECT_EQ(*picture, Picture(40, 30));
        EXPECT_TRUE(log.contains(LogLevel::Warning, c.file));
        const auto warnings = log.lines().size();
        EXPECT_EQ(picture->pixel(39, 29), Rgba8{});
        EXPECT_EQ(log.lines().size(), warnings);  // once, not at every use
    }
}

TEST_F(LazyPictureLibraryTest, PixelsAreReadFromTheFileOnceAndKept) {
    writeFile(data / "Images/menu.png", encodePng(wide));
    const auto picture = library().loadPicture("Images/menu");
    ASSERT_TRUE(picture);
    // This comparison has to run before the file is overwritten: it is the first use, and fixes
    // the pixels that later checks expect.
    EXPECT_EQ(*picture, wide);
    // What is drawn stays what was first decoded, whatever happens to the file afterwards.
    writeFile(data / "Images/menu.png", encodePng(Picture(40, 30, Rgba8{1, 1, 1, 255})));
    EXPECT_EQ(*picture, wide);
    // Compares pointers: the library still hands out the same object.
    EXPECT_EQ(library().loadPicture("Images/menu"), picture);
}

TEST_F(LazyPictureLibraryTest, AnUnreadableHeaderGivesNothingAndAWarningAsBefore) {
    const Bytes png = encodePng(wide);
    const Bytes jpeg = encodeJpeg(wide, 90);
    // The PNG cut at 20 bytes ends right after the width, and 12 bytes of JPEG are too few for SOI
    // and a whole colour frame header.
    const struct {
        const char* path;
        const char* file;
        Bytes bytes;
    } cases[] = {
        {"Images/short", "Images/short.png", firstBytes(png, 20)},
        {"Images/signature", "Images/signature.png", firstBytes(png, 8)},
        {"Images/short_photo", "Images/short_photo.jpg", firstBytes(jpeg, 12)},
        {"Images/nothing", "Images/nothing.png", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        writeFile(data / c.file, c.bytes);
        Log::Capture log;
        EXPECT_FALSE(library().loadPicture(c.path));
        // The warning names the path as asked for, without extension, whereas the damaged bodies
        // above are checked by file name.
        EXPECT_TRUE(log.contains(LogLevel::Warning, c.path));
    }
    // Failed loads leave no entry behind.
    EXPECT_EQ(library().cachedPictures(), 0u);
}
