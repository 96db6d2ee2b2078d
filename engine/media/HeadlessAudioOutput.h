// The audio output of the headless backend and of tests: nothing is heard, but every voice
// advances with the engine's frame time exactly, so a clip of 1.5 s started at frame time t
// reports position p = now - t and ends (stops sounding) once now - t reaches 1.5 s.
//
// Tests read what happened through voice() and starts().
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/media/AudioOutput.h"

namespace engine {

class HeadlessAudioOutput : public AudioOutput {
public:
    // Positions follow `time`, which must outlive this output (the engine's Time does).
    explicit HeadlessAudioOutput(const Time& time) : time_(time) {}

    VoiceId openVoice(VoiceKind kind) override;
    void closeVoice(VoiceId voice) override;
    void start(VoiceId voice, std::shared_ptr<const SoundClip> clip, double positionSeconds, bool loop) override;
    void pause(VoiceId voice) override;
    void resume(VoiceId voice) override;
    void stop(VoiceId voice) override;
    void setVolume(VoiceId voice, float volume) override;
    void setLoop(VoiceId voice, bool loop) override;
    double position(VoiceId voice) const override;
    bool isSounding(VoiceId voice) const override;

    // What a test can check about one voice.
    struct VoiceView {
        VoiceKind kind = VoiceKind::Sound;
        std::shared_ptr<const SoundClip> clip;
        bool loop = false;
        float volume = 1;
        bool paused = false;
        bool sounding = false;
        double position = 0;
    };
    // Nothing when the voice is not open.
    std::optional<VoiceView> voice(VoiceId voice) const;
    std::size_t openVoiceCount() const { return voices_.size(); }
    // Voices sounding right now, by clip name, in voice order.
    std::vector<std::string> soundingClips() const;

    // Every start in order: which clip, from where, at what frame time.
    struct Start {
        VoiceId voice = kNoVoice;
        std::string clipName;
        double fromSeconds = 0;
        double atTime = 0;
    };
    const std::vector<Start>& starts() const { return starts_; }

private:
    struct Voice {
        VoiceKind kind = VoiceKind::Sound;
        std::shared_ptr<const SoundClip> clip;
        bool loop = false;
        float volume = 1;
        bool started = false;
        bool paused = false;
        double fromSeconds = 0;   // clip position at `startedAt`
        double startedAt = 0;     // frame time of the start or of the last resume
        double heldPosition = 0;  // while paused
    };

    Voice* find(VoiceId voice);
    const Voice* find(VoiceId voice) const;
    // Unwrapped seconds played since the clip's start; can pass the length when not looping.
    double elapsed(const Voice& voice) const;
    bool ended(const Voice& voice) const;

    const Time& time_;
    std::map<VoiceId, Voice> voices_;
    VoiceId nextId_ = 1;
    std::vector<Start> starts_;
};

}  // namespace engine
