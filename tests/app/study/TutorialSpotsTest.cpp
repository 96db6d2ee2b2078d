// The tutorial's pointer spots file as the build writes it, and the lines it must not trust.
#include "app/study/TutorialFramePictures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

class TutorialSpotsTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so the template has to be a writable
        // string, and pattern holds the real folder name only after the call.
        std::string pattern = (fs::temp_directory_path() / "tutorial-spots-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path write(const std::string& text) {
        const fs::path file = dir_ / "spots.txt";
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the reader opens it.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

    fs::path dir_;
};

TEST_F(TutorialSpotsTest, ReadsNamesAndPointsAndSkipsWhatIsNotOne) {
    // Both ends of the range count as inside: 0 and 620 are kept, 620.5 and -1 are dropped. A line
    // also needs exactly a name and two plain numbers, so a missing, extra or suffixed value loses
    // that line without stopping the ones after it.
    const auto spots =
        readTutorialSpots(write("# a comment line\n"
                                "frame_1_2 163.6 329.5\n"
                                "\n"
                                "frame_2_1 0 620\n"
                                "frame_bad_x x 10\n"
                                "frame_short 10\n"
                                "frame_outside 10 620.5\n"
                                "frame_negative -1 10\n"
                                "frame_extra 10 10 10\n"
                                "frame_unit 10px 10\n"));
    ASSERT_EQ(spots.size(), 2u);
    EXPECT_FLOAT_EQ(spots.at("frame_1_2").x, 163.6f);
    EXPECT_FLOAT_EQ(spots.at("frame_1_2").y, 329.5f);
    EXPECT_FLOAT_EQ(spots.at("frame_2_1").x, 0);
    EXPECT_FLOAT_EQ(spots.at("frame_2_1").y, 620);
}

TEST_F(TutorialSpotsTest, AMissingFileGivesNoSpots) { EXPECT_TRUE(readTutorialSpots(dir_ / "none.txt").empty()); }

}  // namespace
