// The kinds of placeholder layout the sliding navigator shows while a screen slides in. They sit
// in their own base so that a navigator history entry (Scene) can name its placeholder while
// Navigation's tables, which are keyed by Scene::SCENES, still see Scene complete.
#pragma once

#include <string_view>

struct NavigationLoaderKind {
    enum class LOADERENUM : int {
        ScenarioIntroduce = 0,
        Item = 1,
        LIST_W_BG = 2,
        LIST_WO_BG = 3,
        TILE_W_BG = 4,
        TILE_WO_BG = 5,
        EMPTY_W_BG = 6,
        EMPTY_WO_BG = 7,
    };
};

// Member name as spelled ("TILE_W_BG"); the empty text outside the enumeration.
std::string_view memberName(NavigationLoaderKind::LOADERENUM value);
