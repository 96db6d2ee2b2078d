// A component that plays one sound clip on its node: play, pause, unPause, stop, the position in
// the clip (read and set), the clip's length and whether it is playing. The sound itself comes
// from the engine's AudioOutput (see AudioService); the player keeps the state.
//
// States: stopped -> play() -> playing -> pause() -> paused -> unPause() -> playing; stop()
// from anywhere returns to stopped at position 0; a clip that reaches its end (not looping)
// leaves the player stopped at 0.
//
// play() starts from time(): 0 after stop() or the end of the clip, or where setTime() put it;
// play() on a player that is already playing starts the clip again from 0.
//
// A speed other than 1 plays a time-stretched copy of the clip with its pitch kept (see
// TempoStretch.h), made when it is first played at that speed and kept for later plays.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/media/AudioOutput.h"
#include "engine/media/SoundClip.h"

namespace engine {

class AudioPlayer : public ComponentOf<AudioPlayer> {
public:
    AudioPlayer() = default;
    // A template copy takes the clip and settings, never the playback.
    AudioPlayer(const AudioPlayer& other);
    ~AudioPlayer() override;

    const std::shared_ptr<const SoundClip>& clip() const { return clip_; }
    // A different clip stops the player and resets the position.
    void setClip(std::shared_ptr<const SoundClip> clip);

    bool loop() const { return loop_; }
    void setLoop(bool loop);
    // 0..1 (clamped).
    float volume() const { return volume_; }
    void setVolume(float volume);
    // Plays by itself each time the component becomes enabled and active.
    bool playOnAwake() const { return playOnAwake_; }
    void setPlayOnAwake(bool play) { playOnAwake_ = play; }
    // Playback speed with the pitch kept: 1 as recorded, 0.75 for slow listening (clamped to
    // kSlowestTempo..kFastestTempo). time(), setTime() and clipLength() count on the timeline
    // that is heard, so a time display or a position bar follows the slowed clip. A change while
    // playing or paused carries on from the same place in the recording.
    double speed() const { return speed_; }
    void setSpeed(double speed);
    // Background music goes through the output's music voice.
    bool isMusic() const { return music_; }
    void setMusic(bool music);

    // Without a clip these do nothing.
    void play();
    void pause();
    void unPause();
    void stop();

    bool isPlaying() const;
    bool isPaused() const;
    // Seconds into the clip.
    double time() const;
    // Clamped to 0..clip length. While playing, playback jumps there; otherwise the next
    // play() or unPause() starts there.
    void setTime(double seconds);
    // Seconds; 0 without a clip.
    double clipLength() const;

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    enum class State { Stopped, Playing, Paused };

    // Playing turns into stopped once the voice has finished the clip.
    State state() const;
    AudioOutput& output();
    // The output holding voice_, or null when there is no voice or it went with an old output.
    const AudioOutput* voiceOutput() const;
    VoiceId ensureVoice();
    void releaseVoice();
    void startAt(double seconds);
    // The clip as it is heard at the current speed: the clip itself at 1, else its stretched copy.
    const std::shared_ptr<const SoundClip>& heard();

    std::shared_ptr<const SoundClip> clip_;
    bool loop_ = false;
    float volume_ = 1;
    bool playOnAwake_ = false;
    bool music_ = false;
    double speed_ = 1;
    std::shared_ptr<const SoundClip> stretched_;  // clip_ at stretchedSpeed_
    double stretchedSpeed_ = 1;

    State state_ = State::Stopped;
    double position_ = 0;  // where play()/unPause() start when not playing
    bool positionSetWhilePaused_ = false;
    AudioOutput* output_ = nullptr;  // owned by the engine's AudioService, which outlives the scene
    VoiceId voice_ = kNoVoice;
};

}  // namespace engine
