// The seam between audio players and a sound device. A backend implements it: the headless one
// (HeadlessAudioOutput) follows the virtual clock exactly; the SDL one mixes through SDL_mixer.
//
// A voice is one playing slot, opened per player. Players drive voices with these calls only and
// keep the play/pause/stop state themselves; an output only has to sound a clip from a position
// and say where it is. All calls come from the main thread.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/media/SoundClip.h"

namespace engine {

using VoiceId = std::uint32_t;
inline constexpr VoiceId kNoVoice = 0;

enum class VoiceKind {
    Sound,  // short clips: words, verdicts, dialogue lines
    Music,  // one long clip at a time, such as background music; may be streamed by the device
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // A new, silent voice (never kNoVoice). The player owns it until closeVoice.
    virtual VoiceId openVoice(VoiceKind kind) = 0;
    // Stops the voice and forgets it; the id is not reused.
    virtual void closeVoice(VoiceId voice) = 0;

    // Sounds `clip` from `positionSeconds` (0 ≤ position ≤ its length), replacing whatever the
    // voice was doing, paused or not. The output keeps the clip alive while it uses it.
    virtual void start(VoiceId voice, std::shared_ptr<const SoundClip> clip, double positionSeconds, bool loop) = 0;
    // Holds the position; resume carries on from it. Both do nothing on a voice that is not
    // sounding or not paused respectively.
    virtual void pause(VoiceId voice) = 0;
    virtual void resume(VoiceId voice) = 0;
    // Silence; the voice stays open for the next start.
    virtual void stop(VoiceId voice) = 0;

    // 0 (silent) .. 1 (as recorded); applies at once, also while sounding.
    virtual void setVolume(VoiceId voice, float volume) = 0;
    // A looping voice starts again at 0 when it reaches the end instead of ending.
    virtual void setLoop(VoiceId voice, bool loop) = 0;

    // Seconds into the clip: the held position while paused, 0 when stopped or ended.
    virtual double position(VoiceId voice) const = 0;
    // Started, not paused, not stopped, and (unless looping) not yet at the end of the clip.
    virtual bool isSounding(VoiceId voice) const = 0;
};

}  // namespace engine
