// The header bar and its breadcrumb templates: a white app bar with the logo or the back and
// home buttons on the left, the breadcrumbs in the middle and the help buttons on the right.
#pragma once

namespace engine {
class Node;
}

// Template roots, filled in place (their names come from the template paths).
void buildHeaderLayout(engine::Node& root);       // "Prefabs/Header/Header"
void buildMenuButtonLayout(engine::Node& root);   // "Prefabs/Header/MenuButton"
void buildNoEvtButtonLayout(engine::Node& root);  // "Prefabs/Header/NoEvtButton"
void buildDividerLayout(engine::Node& root);      // "Prefabs/Header/Divider"

inline constexpr const char* kMenuButtonTemplate = "Prefabs/Header/MenuButton";
inline constexpr const char* kNoEvtButtonTemplate = "Prefabs/Header/NoEvtButton";
inline constexpr const char* kDividerTemplate = "Prefabs/Header/Divider";
