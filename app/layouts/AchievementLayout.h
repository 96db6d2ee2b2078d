// The achievement dialog's content (a template the header copies into its dialog): the learner's
// picture, nickname, level and rank; the page swiper with one page per category (its twelve
// chapters and the story stickers reached in each) and its dots; and the sticker board of one
// chapter. Driven by ModalUserAchieveController, UtilScrollSwiper and TotalStickerController.
#pragma once

namespace engine {
class Node;
}

inline constexpr float kAchievementWidth = 940;
inline constexpr float kAchievementHeight = 1310;

void buildAchievementContent(engine::Node& root);
