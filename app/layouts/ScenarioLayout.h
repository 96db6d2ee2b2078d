// The dialogue screen's templates ("Prefabs/Scenario/..."): the chat bubbles of the partner and of
// the learner, a line of the study panel, the choice panel, a dictionary link, the notice for a
// chapter without dialogue and the story-complete dialog's content; and their common measures.
#pragma once

#include "app/layouts/Theme.h"

namespace engine {
class Node;
}

inline constexpr const char* kChatNpcTemplate = "Prefabs/Scenario/ChatNpc";
inline constexpr const char* kChatPlayerTemplate = "Prefabs/Scenario/ChatPlayer";
inline constexpr const char* kStudyLineTemplate = "Prefabs/Scenario/StudyLine";
inline constexpr const char* kStudySelectionTemplate = "Prefabs/Scenario/StudySelection";
inline constexpr const char* kDictLinkTemplate = "Prefabs/Scenario/DictLink";
inline constexpr const char* kScenarioAlertTemplate = "Prefabs/Scenario/Alert";
inline constexpr const char* kStoryCompleteTemplate = "Prefabs/Scenario/StoryComplete";

namespace scenariolayout {

// The chat list's side margins; a bubble row is the screen width less both.
inline constexpr float kChatMargin = theme::screenMargin;
inline constexpr float kChatRowWidth = 1080 - 2 * kChatMargin;
inline constexpr float kAvatarSize = 132;
// The smallest row of the chat list: one avatar.
inline constexpr float kChatMinHeight = kAvatarSize;
inline constexpr float kChatSpacing = theme::spaceM;
// Room inside a bubble around its text.
inline constexpr float kBubblePadX = 36;
inline constexpr float kBubblePadY = 26;
// Study lines: the panel's top padding and the gap between lines.
inline constexpr int kStudyPaddingTop = 12;
inline constexpr int kStudySpacing = 24;

}  // namespace scenariolayout
