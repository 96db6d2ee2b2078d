// What the driver can hear: the clips the scene's audio players are playing now (background
// music left out), by clip name and position, for `expect-playing`.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class SceneTree;
}

struct PlayingClip {
    std::string clip;     // the clip's name: its resource path ("Sounds/Word/w0101")
    double position = 0;  // seconds into it
    std::string node;     // the player's node path
};

// In tree order.
std::vector<PlayingClip> playingClips(const engine::SceneTree& scenes);

// A clip name matches `wanted` when it is equal or ends in "/" + wanted ("w0101" names
// "Sounds/Word/w0101").
bool clipNameMatches(std::string_view clip, std::string_view wanted);
