// The ten learner levels, named after job ranks, and the rule that maps a sticker count to one.
#pragma once

#include <map>
#include <string>

class UserLevel {
public:
    UserLevel() = delete;

    struct UserLevelInfo {
        UserLevelInfo(int level, std::string levelName, int sticker)
            : Level(level), LevelName(std::move(levelName)), Stickers(sticker) {}
        int Level;
        std::string LevelName;
        int Stickers;
    };

    // level -> its rank name and sticker count; fixed for the run.
    static const std::map<int, UserLevelInfo> UserLevelData;
    // level -> the sticker count of levels 2..10, walked in level order. The last is 864.
    static const std::map<int, int> LevelUpTable;

    // The level for a sticker count: 1 below 4, else the first level whose count is at least
    // `stickerCnt`, 10 beyond the table.
    static int CheckLevel(int stickerCnt);
};
