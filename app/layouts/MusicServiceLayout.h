// The background music on a menu screen: the screen builders of the category screen, the study
// list and the introduction call placeMusicService. The first screen that places it keeps the
// service for the rest of the run; the copies later screens bring remove themselves.
#pragma once

namespace engine {
class Engine;
class Node;
}  // namespace engine

// The menu tune, a looping clip made at build time (tools/make_music).
inline constexpr const char* kMenuMusicPath = "Sounds/BGM/menu_theme";
inline constexpr float kMenuMusicVolume = 0.5f;

// A root node "UtilBGSound" with the service and its music player: looping, on the music voice,
// starting by itself.
engine::Node& placeMusicService(engine::Engine& engine);
