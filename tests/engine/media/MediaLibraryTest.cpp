/*
 * Loads pictures and sounds from real files through the media library and checks lookup, sharing
 * and failure. The fixture fills a data folder with good and broken files, then builds an engine
 * over it; the tests reach the library through that engine by paths without extension. Repeated
 * loads must return the same object, while a failed load gives null, a warning with the requested
 * path and no cache entry. Since a miss isn't remembered, a file added later is found.
 */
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

// Makes the parent folders first, since an ofstream won't, and has the file closed on return.
void writeFile(const std::filesystem::path& file, const Bytes& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

class MediaLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per test process: ctest runs the cases of this fixture in parallel.
        data = std::filesystem::path(::testing::TempDir()) / ("media_library_data_" + std::to_string(::getpid()));
        std::filesystem::remove_all(data);
        writeFile(data / "Images/StudyList/menu.png", encodePng(icon));
        writeFile(data / "Images/Quiz/Ex/1_2_photo.jpg", encodeJpeg(icon, 95));
        // A valid PNG signature with three bytes after it: recognisable as a PNG, but without a
        // usable header.
        writeFile(data / "Images/broken.png", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 1, 2, 3});
        // 11025 frames at 22050 per second last the 0.5 seconds that the sound test expects.
        writeFile(data / "Sounds/Word/w_01.wav", makeWav({1, 16, 1, 22050}, 11025, [](auto, int) { return 0.0; }));
        // copy_file doesn't create the target folder.
        std::filesystem::create_directories(data / "Sounds/CulturePeek");
        std::filesystem::copy_file(
            std::filesystem::path(VK_SOURCE_DIR) / "tests/engine/media/fixtures/tone_stereo_44100_12345.ogg",
            data / "Sounds/CulturePeek/talk.ogg");
        // A RIFF header with no format or data chunk behind it.
        writeFile(data / "Sounds/broken.wav", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'});
        engine = makeEngine(data);
    }
    void TearDown() override {
        // The engine goes before the folder it was built over.
        engine.reset();
        std::error_code ignored;
        // The error_code form keeps a failed cleanup from throwing out of TearDown.
        std::filesystem::remove_all(data, ignored);
    }

    std::filesystem::path data;
    Picture icon{4, 3, Rgba8{10, 200, 30, 255}};
    std::unique_ptr<Engine> engine;
    MediaLibrary& library() { return MediaLibrary::of(*engine); }
};

}  // namespace

TEST_F(MediaLibraryTest, FindsPicturesByPathWithoutExtensionAndSharesThem) {
    auto png = library().loadPicture("Images/StudyList/menu");
    ASSERT_TRUE(png);
    EXPECT_EQ(*png, icon);
    EXPECT_EQ(library().loadPicture("Images/StudyList/menu"), png);  // the same object

    auto jpg = library().loadPicture("Images/Quiz/Ex/1_2_photo");
    ASSERT_TRUE(jpg);
    // JPEG is lossy, so the size is compared and not the pixels.
    EXPECT_EQ(jpg->width(), 4);
    // Three loads of two paths leave two entries.
    EXPECT_EQ(library().cachedPictures(), 2u);
}

TEST_F(MediaLibraryTest, FindsSoundsByPathAndNamesThemAfterIt) {
    auto wav = library().loadSound("Sounds/Word/w_01");
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->name(), "Sounds/Word/w_01");
    EXPECT_DOUBLE_EQ(wav->lengthSeconds(), 0.5);
    auto ogg = library().loadSound("Sounds/CulturePeek/talk");
    ASSERT_TRUE(ogg);
    EXPECT_EQ(ogg->frames(), 12345);
    EXPECT_EQ(library().loadSound("Sounds/Word/w_01"), wav);
}

TEST_F(MediaLibraryTest, MissingOrBrokenResourcesGiveNothingAndAWarningNamingThePath) {
    // `picture` selects the loader, and with it the kind of file looked for. The last path climbs
    // out of the data folder and must end like a missing one.
    const struct {
        const char* path;
        bool picture;
    } cases[] = {
        {"Images/StudyList/absent", true}, {"Images/broken", true}, {"Sounds/Word/absent", false},
        {"Sounds/broken", false},          {"../outside", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Log::Capture log;
        if (c.picture)
            EXPECT_FALSE(library().loadPicture(c.path));
        else
            EXPECT_FALSE(library().loadSound(c.path));
        EXPECT_TRUE(log.contains(LogLevel::Warning, c.path));
    }
    // Checked after all the cases, so a failure of either kind that left an entry would show.
    EXPECT_EQ(library().cachedPictures(), 0u);
    EXPECT_EQ(library().cachedSounds(), 0u);
}

TEST_F(MediaLibraryTest, AMissingFileThatAppearsLaterIsFound) {
    {
        // Keeps the expected warning of the first, failing load to this block.
        Log::Capture quiet;
        EXPECT_FALSE(library().loadPicture("Images/later"));
    }
    writeFile(data / "Images/later.png", encodePng(icon));
    EXPECT_TRUE(library().loadPicture("Images/later"));
}
