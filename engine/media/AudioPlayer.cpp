#include "engine/media/AudioPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/media/AudioService.h"
#include "engine/media/TempoStretch.h"

namespace engine {

AudioPlayer::AudioPlayer(const AudioPlayer& other)
    : ComponentOf<AudioPlayer>(other),
      clip_(other.clip_),
      loop_(other.loop_),
      volume_(other.volume_),
      playOnAwake_(other.playOnAwake_),
      music_(other.music_),
      speed_(other.speed_),
      stretched_(other.stretched_),
      stretchedSpeed_(other.stretchedSpeed_) {}

// The voice belongs to the engine's output, which may already be gone when a detached template
// is freed; voices are released in onDestroy, while the engine is whole.
AudioPlayer::~AudioPlayer() = default;

AudioOutput& AudioPlayer::output() {
    AudioOutput& current = AudioService::of(engine()).output();
    if (&current != output_) {
        // A new output was installed: the old voice went with the old one.
        output_ = &current;
        voice_ = kNoVoice;
    }
    return current;
}

VoiceId AudioPlayer::ensureVoice() {
    AudioOutput& out = output();
    if (voice_ == kNoVoice) {
        voice_ = out.openVoice(music_ ? VoiceKind::Music : VoiceKind::Sound);
        out.setVolume(voice_, volume_);
        out.setLoop(voice_, loop_);
    }
    return voice_;
}

void AudioPlayer::releaseVoice() {
    if (voice_ == kNoVoice) return;
    output().closeVoice(voice_);
    voice_ = kNoVoice;
}

const AudioOutput* AudioPlayer::voiceOutput() const {
    if (voice_ == kNoVoice) return nullptr;
    // The voice lives in the output it was opened on; if another output has been installed
    // since, it is gone.
    const auto* service = engine().findService<AudioService>();
    return service && &service->output() == output_ ? output_ : nullptr;
}

AudioPlayer::State AudioPlayer::state() const {
    const AudioOutput* out = voiceOutput();
    if (state_ == State::Playing && (!out || !out->isSounding(voice_))) return State::Stopped;
    return state_;
}

void AudioPlayer::setClip(std::shared_ptr<const SoundClip> clip) {
    if (clip == clip_) return;
    stop();
    clip_ = std::move(clip);
    stretched_.reset();
}

const std::shared_ptr<const SoundClip>& AudioPlayer::heard() {
    if (speed_ == 1 || !clip_) return clip_;
    if (!stretched_ || stretchedSpeed_ != speed_) {
        stretched_ = std::make_shared<const SoundClip>(stretchTempo(*clip_, speed_));
        stretchedSpeed_ = speed_;
    }
    return stretched_;
}

void AudioPlayer::setSpeed(double speed) {
    speed = std::clamp(speed, kSlowestTempo, kFastestTempo);
    if (speed == speed_) return;
    // The place in the recording stays; its time on the new timeline is scaled.
    const double ratio = speed_ / speed;
    switch (state()) {
        case State::Playing: {
            const double at = time() * ratio;
            speed_ = speed;
            startAt(at);
            return;
        }
        case State::Paused:
            position_ *= ratio;
            positionSetWhilePaused_ = true;
            break;
        case State::Stopped:
            if (state_ == State::Playing) state_ = State::Stopped;  // it ended on its own
            position_ *= ratio;
            break;
    }
    speed_ = speed;
}

void AudioPlayer::setLoop(bool loop) {
    loop_ = loop;
    if (voice_ != kNoVoice) output().setLoop(voice_, loop);
}

void AudioPlayer::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (voice_ != kNoVoice) output().setVolume(voice_, volume_);
}

void AudioPlayer::setMusic(bool music) {
    if (music == music_) return;
    stop();
    releaseVoice();
    music_ = music;
}

void AudioPlayer::startAt(double seconds) {
    const VoiceId voice = ensureVoice();
    output().start(voice, heard(), std::clamp(seconds, 0.0, clipLength()), loop_);
    state_ = State::Playing;
    position_ = 0;
    positionSetWhilePaused_ = false;
}

void AudioPlayer::play() {
    if (!clip_) return;
    startAt(state() == State::Playing ? 0.0 : time());
}

void AudioPlayer::pause() {
    if (state() != State::Playing) {
        if (state_ == State::Playing) state_ = State::Stopped;  // it ended on its own
        return;
    }
    position_ = output().position(voice_);
    output().pause(voice_);
    state_ = State::Paused;
    positionSetWhilePaused_ = false;
}

void AudioPlayer::unPause() {
    if (state_ != State::Paused) return;
    if (positionSetWhilePaused_) {
        startAt(position_);
        return;
    }
    output().resume(voice_);
    state_ = State::Playing;
    position_ = 0;
}

void AudioPlayer::stop() {
    if (voice_ != kNoVoice) output().stop(voice_);
    state_ = State::Stopped;
    position_ = 0;
    positionSetWhilePaused_ = false;
}

bool AudioPlayer::isPlaying() const { return state() == State::Playing; }

bool AudioPlayer::isPaused() const { return state_ == State::Paused; }

double AudioPlayer::time() const {
    switch (state()) {
        case State::Playing: return voiceOutput()->position(voice_);
        case State::Paused: return position_;
        case State::Stopped: return state_ == State::Playing ? 0.0 : position_;  // ended: back at 0
    }
    return 0;
}

void AudioPlayer::setTime(double seconds) {
    const double at = std::clamp(seconds, 0.0, clipLength());
    switch (state()) {
        case State::Playing: output().start(voice_, heard(), at, loop_); return;
        case State::Paused:
            position_ = at;
            positionSetWhilePaused_ = true;
            return;
        case State::Stopped:
            state_ = State::Stopped;
            position_ = at;
            return;
    }
}

double AudioPlayer::clipLength() const {
    if (!clip_) return 0.0;
    if (speed_ == 1 || clip_->sampleRate() <= 0) return clip_->lengthSeconds();
    // What stretchTempo makes, without making it.
    return static_cast<double>(std::llround(static_cast<double>(clip_->frames()) / speed_)) / clip_->sampleRate();
}

void AudioPlayer::onEnable() {
    if (playOnAwake_) play();
}

// Like a sound source in a hidden panel: it falls silent when its node is deactivated.
void AudioPlayer::onDisable() { stop(); }

void AudioPlayer::onDestroy() {
    stop();
    releaseVoice();
}

}  // namespace engine
