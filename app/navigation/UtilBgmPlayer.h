// What the scene changer needs from the background music service: whether the music plays, and
// starting and stopping it. The service (a component kept across scene loads) implements this
// next to being a component; the scene changer finds it in the tree, so "the music player exists"
// is simply "such a component is alive", and nothing has to be registered anywhere.
#pragma once

class UtilBgmPlayer {
public:
    virtual ~UtilBgmPlayer() = default;
    virtual bool IsBgmPlaying() const = 0;
    virtual void PlayBgm() = 0;
    virtual void StopBgm() = 0;
};
