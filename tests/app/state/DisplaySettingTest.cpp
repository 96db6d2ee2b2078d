// The text size and theme setting: kept in its own file beside the records, read back by the next
// run, and the defaults for anything in its place that it did not write.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/state/DisplaySetting.h"
#include "app/state/RecordStore.h"

namespace fs = std::filesystem;

namespace {

class DisplaySettingTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "display-setting-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
};

TEST_F(DisplaySettingTest, TheChoiceOutlivesTheStoreThatWroteIt) {
    {
        RecordStore store(dir_);
        EXPECT_EQ(DisplaySetting::Load(), DisplaySetting{});
        EXPECT_TRUE(DisplaySetting::Save(DisplaySetting{125, true}));
    }
    RecordStore store(dir_);
    const DisplaySetting kept = DisplaySetting::Load();
    EXPECT_EQ(kept.textSizePercent, 125);
    EXPECT_TRUE(kept.dark);
    EXPECT_FLOAT_EQ(kept.textScale(), 1.25f);
}

TEST_F(DisplaySettingTest, WhatItDidNotWriteGivesTheDefaultsLineByLine) {
    struct Case {
        const char* file;
        int size;
        bool dark;
    } cases[] = {
        {"", 100, false},
        {"text-size 150\ntheme dark\n", 150, true},
        {"theme dark\n", 100, true},
        {"text-size 175\ntheme dark\n", 100, true},  // a size that is not offered
        {"text-size big\n", 100, false},
        {"theme sepia\ntext-size 125\n", 125, false},
        {"\xff\xfe garbage", 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::ofstream(DisplaySetting::fileIn(dir_), std::ios::binary) << c.file;
        const DisplaySetting read = DisplaySetting::Load(dir_);
        EXPECT_EQ(read.textSizePercent, c.size);
        EXPECT_EQ(read.dark, c.dark);
    }
    // A file too large for a setting is refused as a whole (and logged), not half read.
    std::ofstream(DisplaySetting::fileIn(dir_), std::ios::binary) << std::string(4096, ' ') << "theme dark\n";
    EXPECT_EQ(DisplaySetting::Load(dir_), DisplaySetting{});
}

TEST_F(DisplaySettingTest, WithoutABoundStoreNothingIsWritten) {
    EXPECT_FALSE(DisplaySetting::Save(DisplaySetting{150, true}));
    EXPECT_EQ(DisplaySetting::Load(), DisplaySetting{});
}

}  // namespace
