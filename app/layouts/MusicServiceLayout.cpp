/*
 * Builds the root node that carries the menu music: the service component, then a player set up
 * with mode, loop, volume and clip. Nothing here starts playback; the player does that itself when
 * it wakes.
 */
#include "app/layouts/MusicServiceLayout.h"

#include "app/settings/UtilBGSound.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/media/AudioPlayer.h"
#include "engine/media/MediaLibrary.h"

engine::Node& placeMusicService(engine::Engine& engine) {
    engine::Node& root = engine.createNode("UtilBGSound");
    // The service goes first: it decides before the player wakes (see UtilBGSound.h).
    root.addComponent<UtilBGSound>();
    auto& player = root.addComponent<engine::AudioPlayer>();
    player.setMusic(true);
    player.setLoop(true);
    player.setVolume(kMenuMusicVolume);
    player.setPlayOnAwake(true);
    player.setClip(engine::MediaLibrary::of(engine).loadSound(kMenuMusicPath));
    return root;
}
