/*
 * Walks the scene tree for playing clips and compares clip names with the one a script expects.
 */
#include "app/driver/DriverAudio.h"

#include "engine/core/Node.h"
#include "engine/core/SceneTree.h"
#include "engine/media/AudioPlayer.h"

std::vector<PlayingClip> playingClips(const engine::SceneTree& scenes) {
    std::vector<PlayingClip> out;
    scenes.walk([&](engine::Node& node) {
        for (auto* player : node.getComponents<engine::AudioPlayer>())
            if (!player->isMusic() && player->clip() && player->isPlaying())
                out.push_back({player->clip()->name(), player->time(), node.path()});
        return engine::WalkResult::Continue;
    });
    return out;
}

bool clipNameMatches(std::string_view clip, std::string_view wanted) {
    if (clip == wanted) return true;
    // The size test must come first to keep the index in range: for "Sounds/Word/w0101" and
    // "w0101", 17 - 5 - 1 = 11, the last slash.
    return clip.size() > wanted.size() && clip.ends_with(wanted) && clip[clip.size() - wanted.size() - 1] == '/';
}
