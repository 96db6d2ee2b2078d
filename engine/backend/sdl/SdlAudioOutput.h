// The sound device of the window backend: SDL_mixer with one mixer channel per voice. Clips are
// converted once to the device's format (cached per clip while it lives) and played from that
// buffer; the position is counted from the bytes the mixer actually consumed, so it follows what
// is heard, pauses included. Background music is a voice like any other: its clip is already
// decoded, so there is nothing to stream.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <vector>

#include "engine/media/AudioOutput.h"

struct Mix_Chunk;

namespace engine {
class Engine;
}

namespace engine::sdl {

class SdlAudioOutput final : public AudioOutput {
public:
    // Null, with a warning logged, when no audio device can be opened.
    static std::unique_ptr<SdlAudioOutput> open(int sampleRate = 44100, int bufferFrames = 1024);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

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

    int deviceRate() const { return rate_; }
    int deviceChannels() const { return channels_; }
    std::size_t cachedClipCount() const { return converted_.size(); }

private:
    SdlAudioOutput() = default;

    struct Voice {
        VoiceKind kind = VoiceKind::Sound;
        int channel = -1;
        std::shared_ptr<const SoundClip> clip;
        std::shared_ptr<const std::vector<std::uint8_t>> pcm;  // the whole clip, device format
        std::vector<std::uint8_t> rotated;  // a loop started mid-clip: the clip from there, then its start
        std::unique_ptr<Mix_Chunk> chunk;
        bool loop = false;
        bool started = false;
        bool paused = false;
        float volume = 1;
        double fromSeconds = 0;
        // Bytes of this start consumed by the mixer; written on the audio thread.
        std::atomic<std::uint64_t> bytesPlayed{0};
    };

    Voice* find(VoiceId voice) const;
    void halt(Voice& voice);
    std::shared_ptr<const std::vector<std::uint8_t>> convert(const std::shared_ptr<const SoundClip>& clip);
    double playedSeconds(const Voice& voice) const;
    bool ended(const Voice& voice) const;

    int rate_ = 0;
    int channels_ = 0;
    int bytesPerFrame_ = 0;
    std::uint16_t format_ = 0;
    std::map<VoiceId, std::unique_ptr<Voice>> voices_;
    std::vector<bool> channelsInUse_;
    VoiceId nextId_ = 1;

    struct Converted {
        std::weak_ptr<const SoundClip> clip;
        std::shared_ptr<const std::vector<std::uint8_t>> pcm;
    };
    std::map<const SoundClip*, Converted> converted_;
};

// Installs the SDL mixer as the engine's audio output; without a device (no sound card, a CI
// machine) the engine keeps a silent output that follows the frame clock, with a warning.
void installSdlAudio(Engine& engine);

}  // namespace engine::sdl
