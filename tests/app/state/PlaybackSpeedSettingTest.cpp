// The slow-listening setting: kept in a file of its own beside the records, read back by the next
// run, and normal speed for anything in its place that it did not write.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/state/PlaybackSpeedSetting.h"
#include "app/state/RecordStore.h"

namespace fs = std::filesystem;

namespace {

class PlaybackSpeedSettingTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "playback-speed-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    void writeFile(const std::string& bytes) const {
        std::ofstream(PlaybackSpeedSetting::fileIn(dir_), std::ios::binary) << bytes;
    }

    fs::path dir_;
};

TEST_F(PlaybackSpeedSettingTest, TheChoiceOutlivesTheStoreThatWroteIt) {
    {
        RecordStore store(dir_);
        EXPECT_FALSE(PlaybackSpeedSetting::IsSlow());
        EXPECT_TRUE(PlaybackSpeedSetting::SetSlow(true));
    }
    {
        RecordStore store(dir_);  // the next run
        EXPECT_TRUE(PlaybackSpeedSetting::IsSlow());
        EXPECT_TRUE(PlaybackSpeedSetting::SetSlow(false));
        EXPECT_FALSE(PlaybackSpeedSetting::IsSlow());
    }
    // Beside the records, not among them: the records' own folder keeps only what it always held.
    EXPECT_TRUE(fs::exists(dir_ / PlaybackSpeedSetting::kFileName));
    EXPECT_FALSE(fs::exists(dir_ / RecordStore::folderName / PlaybackSpeedSetting::kFileName));
}

TEST_F(PlaybackSpeedSettingTest, WithoutABoundStoreItIsNormalSpeedAndNothingIsWritten) {
    EXPECT_FALSE(PlaybackSpeedSetting::SetSlow(true));
    EXPECT_FALSE(PlaybackSpeedSetting::IsSlow());
    EXPECT_FALSE(fs::exists(PlaybackSpeedSetting::fileIn(dir_)));
}

TEST_F(PlaybackSpeedSettingTest, AnythingElseInItsPlaceIsNormalSpeed) {
    struct Case {
        const char* what;
        std::string bytes;
        bool slow;
    };
    const Case cases[] = {
        {"written slow", "slow\n", true},
        {"written normal", "normal\n", false},
        {"empty", "", false},
        {"cut short", "slo", false},
        {"another word", "fast\n", false},
        {"far too long", std::string(4096, 's'), false},
    };
    for (const Case& c : cases) {
        writeFile(c.bytes);
        EXPECT_EQ(PlaybackSpeedSetting::IsSlow(dir_), c.slow) << c.what;
    }
    fs::remove(PlaybackSpeedSetting::fileIn(dir_));
    fs::create_directory(PlaybackSpeedSetting::fileIn(dir_));
    EXPECT_FALSE(PlaybackSpeedSetting::IsSlow(dir_)) << "a folder";
    // It cannot be replaced by a file either; the failure is reported, not thrown.
    EXPECT_FALSE(PlaybackSpeedSetting::SetSlow(dir_, true));
}

}  // namespace
