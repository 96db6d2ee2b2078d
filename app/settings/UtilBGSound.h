// The background music service: one long-lived music player that also brings the settings record
// into memory when it is created. Menu screens place it (placeMusicService); the first copy stays
// for the whole run, kept across scene loads, and every later copy removes itself at once. The
// scene changer starts and stops it through UtilBgmPlayer; the settings screen's music switch
// goes through BGMToggle.
//
// The player is the AudioPlayer on the service's own node; its clip, its looping and whether it
// starts by itself are the layout's. Put the service on the node before the player, so that a
// copy that removes itself never wakes its player and a stored "music off" is known before the
// player could start by itself.
#pragma once

#include "app/navigation/UtilBgmPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class AudioPlayer;
}

class UtilBGSound : public engine::ComponentOf<UtilBGSound>, public UtilBgmPlayer {
public:
    // The single service, or null before a menu screen has placed one.
    static UtilBGSound* Instance();

    // Makes the stored settings record current ("AppMeta"), or a new one when there is none,
    // and plays or stops the music as the stored record says; a new record leaves the player as
    // the layout set it. Saves nothing.
    void InitAudio();

    // The music switch of the settings screen, given the switch's new state: records it in the
    // current settings (made new if there are none), plays or stops the music and saves the
    // settings. Without a service it does nothing.
    static void BGMToggle(bool isOn);

    bool IsBgmPlaying() const override;
    void PlayBgm() override;
    void StopBgm() override;

protected:
    void awake() override;

private:
    engine::AudioPlayer* player() const;

    static inline engine::Handle<UtilBGSound> _instance;
};
