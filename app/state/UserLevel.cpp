/*
 * Holds the level tables and turns a sticker count into a level.
 */
#include "app/state/UserLevel.h"

const std::map<int, UserLevel::UserLevelInfo> UserLevel::UserLevelData = {
    {1, {1, "취준생", 2}}, {2, {2, "인턴", 4}},   {3, {3, "사원", 8}},   {4, {4, "대리", 16}},  {5, {5, "과장", 32}},
    {6, {6, "차장", 64}},  {7, {7, "부장", 128}}, {8, {8, "상무", 256}}, {9, {9, "전무", 512}}, {10, {10, "사장", 864}},
};

const std::map<int, int> UserLevel::LevelUpTable = {
    {2, 4}, {3, 8}, {4, 16}, {5, 32}, {6, 64}, {7, 128}, {8, 256}, {9, 512}, {10, 864},
};

int UserLevel::CheckLevel(int stickerCnt) {
    if (stickerCnt < 4) return 1;
    // Each count is the upper end of its level: 4 stickers give level 2, while 5 pass the 4 and
    // give level 3.
    for (const auto& [level, count] : LevelUpTable) {
        if (count >= stickerCnt) return level;
    }
    return 10;
}
