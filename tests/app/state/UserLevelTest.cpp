// The fixed sticker-count -> job-rank table.
#include <gtest/gtest.h>

#include "app/state/UserLevel.h"

namespace {

// Checks the sticker table from two sides: the rank looked up for a count at the edges of its
// range, and the rows themselves against the level-up thresholds.
TEST(UserLevel, CheckLevelWalksTheTable) {
    struct Case {
        int stickers;
        int level;
    };
    // Counts sit on both sides of a threshold: 16 still gives rank 4, 17 gives 5. Above 864 the
    // rank stays 10.
    const Case cases[] = {{-1, 1}, {0, 1},  {3, 1},  {4, 2},   {5, 3},    {8, 3},    {9, 4},    {16, 4},
                          {17, 5}, {32, 5}, {33, 6}, {512, 9}, {513, 10}, {864, 10}, {865, 10}, {2000, 10}};
    for (const Case& c : cases) EXPECT_EQ(UserLevel::CheckLevel(c.stickers), c.level) << c.stickers;
}

TEST(UserLevel, RanksAndCounts) {
    ASSERT_EQ(UserLevel::UserLevelData.size(), 10u);
    EXPECT_EQ(UserLevel::UserLevelData.at(1).LevelName, "취준생");
    EXPECT_EQ(UserLevel::UserLevelData.at(10).LevelName, "사장");
    EXPECT_EQ(UserLevel::UserLevelData.at(10).Stickers, 864);
    for (const auto& [level, info] : UserLevel::UserLevelData) {
        EXPECT_EQ(info.Level, level);
        if (level >= 2) { EXPECT_EQ(UserLevel::LevelUpTable.at(level), info.Stickers); }
    }
    // Rank 1 has no threshold, hence the check from level 2.
    EXPECT_FALSE(UserLevel::LevelUpTable.contains(1));
}

}  // namespace
