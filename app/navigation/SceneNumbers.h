// The scene numbers, named once. A scene's number is the LOCATION value of its screen: the
// Locations table, the learner's stored location, the history and the scene table all speak of
// the same number.
#pragma once

#include "app/content/Enums.h"

namespace scene {

constexpr int number(LOCATION location) { return static_cast<int>(location); }

inline constexpr int Start = number(LOCATION::Home);
inline constexpr int Category = number(LOCATION::Category);
inline constexpr int StudyList = number(LOCATION::StudyList);
inline constexpr int Introduce = number(LOCATION::Introduce);

}  // namespace scene
