// End-to-end: the learner's picture through the built program. A first start picks a fixture
// photo from the (scripted) gallery, crops it and lands on the category screen; a restart shows
// the stored picture in the header. A device without a camera gives the notice.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/state/Auth.h"
#include "app/state/UtilLocalStorage.h"
#include "engine/media/Picture.h"
#include "engine/media/PictureCodec.h"
#include "tests/e2e/support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

class PictureE2e : public e2e::ProgramCase {
protected:
    PictureE2e() : ProgramCase("vk_picture_e2e") {}

    e2e::RunResult run(const std::string& script) {
        e2e::RunOptions options;
        options.workingFolder = program_.dir();
        // A run that blocks on a file must fail here, not hang the suite.
        options.prefix = "timeout -s KILL 120";
        return program_.run({"--headless", "--data", VK_DATA_DIR, "--storage", program_.storage().string(), "--script",
                             (e2e::scriptsFolder() / script).string()},
                            options);
    }
};

#define EXPECT_RUN_PASSES(result) EXPECT_EQ((result).exitCode, 0) << (result).out << (result).err

TEST_F(PictureE2e, FirstStartWithAPickedPictureShowsItInTheHeaderAfterARestart) {
    // A 600 x 800 portrait photo whose left half is blue and right half orange, written as PNG
    // behind a ".jpg" name, as cameras' files sometimes are.
    engine::Picture photo(600, 800, engine::Rgba8{30, 90, 220, 255});
    for (int y = 0; y < 800; ++y)
        for (int x = 300; x < 600; ++x) photo.setPixel(x, y, {240, 140, 20, 255});
    const auto bytes = engine::encodePng(photo);
    std::ofstream(program_.dir() / "photo.jpg", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    e2e::RunResult first = run("picture_first_start.txt");
    EXPECT_RUN_PASSES(first);
    e2e::expectEveryCommandPassed("picture_first_start", first);

    auto learner = UtilLocalStorage::LoadStorage<Auth>("Auth.offline");
    ASSERT_NE(learner, nullptr);
    EXPECT_EQ(learner->nickname, "Mina");
    ASSERT_TRUE(learner->profileImage.has_value());
    const fs::path stored = program_.storage() / *learner->profileImage;
    EXPECT_EQ(stored.extension(), ".png") << "the crop is PNG, whatever the photo was called";
    EXPECT_EQ(stored.parent_path().filename(), "ProfileImage");
    engine::Picture crop = engine::loadPicture(stored);
    ASSERT_FALSE(crop.empty());
    EXPECT_EQ(crop.width(), crop.height()) << "the profile's selection is a circle";
    EXPECT_LT(crop.width(), 480) << "zoomed in from 80% of the shorter side";
    // The frame moved right: the crop's right edge reaches the orange half.
    EXPECT_EQ(crop.pixel(crop.width() - 1, crop.height() / 2), (engine::Rgba8{240, 140, 20, 255}));
    EXPECT_NE(program_.log().find("Cropped Image size: "), std::string::npos);

    e2e::RunResult again = run("picture_after_restart.txt");
    EXPECT_RUN_PASSES(again);
}

// A folder as the gallery's answer aborted the app (a 2^63-byte buffer for the folder's "size"), a
// pipe froze it and a 3 GiB file was read whole. None of them is a picture the app can take: the
// pick is refused as any unreadable file is, and the learner goes on.
TEST_F(PictureE2e, AFolderAPipeAndAHugeFileFromTheGalleryAreRefusedAndTheNextPhotoCrops) {
    fs::create_directory(program_.dir() / "a-folder");
    ASSERT_EQ(::mkfifo((program_.dir() / "a-pipe.jpg").c_str(), 0600), 0);
    {
        const int fd = ::open((program_.dir() / "huge.jpg").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        const unsigned char jpeg[] = {0xFF, 0xD8, 0xFF, 0xE0};
        ASSERT_EQ(::write(fd, jpeg, sizeof jpeg), static_cast<ssize_t>(sizeof jpeg));
        ASSERT_EQ(::ftruncate(fd, 3LL << 30), 0);  // sparse: no disk space taken
        ::close(fd);
    }
    const auto bytes = engine::encodePng(engine::Picture(400, 300, engine::Rgba8{30, 90, 220, 255}));
    std::ofstream(program_.dir() / "photo.jpg", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    e2e::RunResult r = run("picture_not_a_file.txt");
    EXPECT_RUN_PASSES(r);
    e2e::expectEveryCommandPassed("picture_not_a_file", r);
    const std::string log = program_.log();
    for (const char* name : {"a-folder", "a-pipe.jpg", "huge.jpg"})
        EXPECT_NE(log.find("Couldn't load texture from " + (program_.dir() / name).string()), std::string::npos)
            << name << "\n"
            << log;
    EXPECT_NE(log.find("Cropped Image size: "), std::string::npos);
}

TEST_F(PictureE2e, ATruncatedJpegFromTheGalleryIsRefusedAndNothingIsStored) {
    const std::string photo = e2e::readFile(e2e::scriptsFolder() / "fixtures" / "portrait.jpg");
    ASSERT_GT(photo.size(), 1000u);
    std::ofstream(program_.dir() / "cut.jpg", std::ios::binary) << photo.substr(0, photo.size() / 2);

    e2e::RunResult r = run("picture_truncated_jpeg.txt");
    EXPECT_RUN_PASSES(r);
    e2e::expectEveryCommandPassed("picture_truncated_jpeg", r);
    auto learner = UtilLocalStorage::LoadStorage<Auth>("Auth.offline");
    ASSERT_NE(learner, nullptr);
    EXPECT_EQ(learner->nickname, "Mina");
    EXPECT_FALSE(learner->profileImage.has_value());
    EXPECT_FALSE(fs::exists(program_.records() / "ProfileImage"));
    EXPECT_NE(program_.log().find("Couldn't load texture from"), std::string::npos) << program_.log();
}

TEST_F(PictureE2e, ACameraWithoutADeviceGivesTheNotice) {
    e2e::RunResult r = run("picture_camera_none.txt");
    EXPECT_RUN_PASSES(r);
    EXPECT_NE(program_.log().find("there is no path"), std::string::npos);
    EXPECT_FALSE(fs::exists(program_.records() / "ProfileImage"));
}

}  // namespace

namespace {

// The screenshot scripts of docs/screenshots.md: they run from a folder laid out like the
// repository (the fixture photo under tests/e2e/fixtures) and photograph every picture screen.
class PictureShotsE2e : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        program_.expectReady();
        fs::create_directories(program_.dir() / "docs" / "screenshots");
        fs::create_directories(program_.dir() / "tests" / "e2e" / "fixtures");
        fs::copy_file(e2e::scriptsFolder() / "fixtures" / "portrait.jpg",
                      program_.dir() / "tests" / "e2e" / "fixtures" / "portrait.jpg");
    }
    e2e::ProgramRun program_{"vk_picture_shots"};
};

TEST_P(PictureShotsE2e, TheScriptPhotographsThePictureScreens) {
    const std::string language = GetParam();
    const fs::path& dir = program_.dir();
    const e2e::RunResult result =
        program_.run({"--offscreen", "--data", VK_DATA_DIR, "--storage", (dir / "storage").string(), "--script",
                      (e2e::scriptsFolder() / ("shots_picture_" + language + ".txt")).string()},
                     {.workingFolder = dir});
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    for (const char* screen : {"camera_none", "crop", "profile", "header"}) {
        const fs::path shot =
            dir / "docs" / "screenshots" / ("picture_" + std::string(screen) + "_" + language + ".png");
        const engine::Picture picture = engine::loadPicture(shot);
        EXPECT_EQ(picture.width(), 540) << shot;
        EXPECT_EQ(picture.height(), 960) << shot;
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, PictureShotsE2e, ::testing::Values("kor", "eng", "rus", "vnm"));

}  // namespace
