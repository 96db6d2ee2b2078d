// The synthesised sounds of the study screens, made at build time by tools/make_music (see
// cmake/Music.cmake): the quiz's verdict sounds (its `OXSound` players, right then wrong) and
// the calm loop a study screen may play under its content.
#pragma once

inline constexpr const char* kAnswerRightSoundPath = "Sounds/Effects/answer_right";
inline constexpr const char* kAnswerWrongSoundPath = "Sounds/Effects/answer_wrong";
inline constexpr const char* kStudyMusicPath = "Sounds/BGM/study_theme";
// Lower than the menu tune: the loop sits under spoken clips.
inline constexpr float kStudyMusicVolume = 0.3f;
