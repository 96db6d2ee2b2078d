/*
 * Imitates playback without making sound. Nothing is stepped per frame: a voice stores a clip
 * position and the clock time at which it was there, and its current position is worked out from
 * the clock when asked. Pausing, resuming and changing the loop flag therefore have to store a new
 * base. Reaching the end is also only noticed on a query or a later call.
 */
#include "engine/media/HeadlessAudioOutput.h"

#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

// Frame times are sums of deltas; a clip that ends exactly on a frame must count as ended on
// that frame even when the sum comes out a hair short.
constexpr double kEndSlack = 1e-9;

}  // namespace

HeadlessAudioOutput::Voice* HeadlessAudioOutput::find(VoiceId voice) {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

const HeadlessAudioOutput::Voice* HeadlessAudioOutput::find(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

VoiceId HeadlessAudioOutput::openVoice(VoiceKind kind) {
    const VoiceId id = nextId_++;
    voices_[id].kind = kind;
    return id;
}

void HeadlessAudioOutput::closeVoice(VoiceId voice) { voices_.erase(voice); }

void HeadlessAudioOutput::start(VoiceId voice, std::shared_ptr<const SoundClip> clip, double positionSeconds,
                                bool loop) {
    Voice* v = find(voice);
    // Starting an unknown voice throws, while the other calls ignore one.
    if (!v) throw std::logic_error("HeadlessAudioOutput::start on a voice that is not open");
    // Logged first, because the clip is moved away on the next line.
    starts_.push_back({voice, clip ? clip->name() : std::string(), positionSeconds, time_.time()});
    v->clip = std::move(clip);
    v->loop = loop;
    // A null clip leaves the voice stopped; position and soundingClips rely on a started voice
    // having a clip.
    v->started = v->clip != nullptr;
    v->paused = false;
    v->fromSeconds = positionSeconds;
    v->startedAt = time_.time();
}

void HeadlessAudioOutput::pause(VoiceId voice) {
    Voice* v = find(voice);
    if (!v || !v->started || v->paused) return;
    if (ended(*v)) {
        // Marked as stopped so that a later resume cannot revive a finished clip.
        v->started = false;
        return;
    }
    // Read before paused is set, since position returns the held value from then on.
    v->heldPosition = position(voice);
    v->paused = true;
}

void HeadlessAudioOutput::resume(VoiceId voice) {
    Voice* v = find(voice);
    if (!v || !v->started || !v->paused) return;
    v->paused = false;
    // Time spent paused is left out: started from 0 at clock 10, paused at 12 and resumed at 20,
    // the voice is at 2 + (21 - 20) = 3 at clock 21.
    v->fromSeconds = v->heldPosition;
    v->startedAt = time_.time();
}

void HeadlessAudioOutput::stop(VoiceId voice) {
    if (Voice* v = find(voice)) {
        v->started = false;
        v->paused = false;
    }
}

void HeadlessAudioOutput::setVolume(VoiceId voice, float volume) {
    if (Voice* v = find(voice)) v->volume = volume;
}

void HeadlessAudioOutput::setLoop(VoiceId voice, bool loop) {
    Voice* v = find(voice);
    if (!v || v->loop == loop) return;
    if (v->started && !v->paused) {
        // Rebase so that the change applies from here on and does not rewrite the past: a clip
        // that already ended stays ended, a wrapped loop keeps its place.
        if (ended(*v)) {
            v->started = false;
        } else {
            // A 10-second loop that has run for 23 seconds goes on from 3; with the old base,
            // switching the loop off would end it at once. The position is taken before startedAt
            // changes because it is computed from it.
            v->fromSeconds = position(voice);
            v->startedAt = time_.time();
        }
    }
    v->loop = loop;
}

double HeadlessAudioOutput::elapsed(const Voice& voice) const {
    return voice.fromSeconds + (time_.time() - voice.startedAt);
}

// Meaningful only for a voice that is not paused, because elapsed keeps growing with the clock
// during a pause; callers check paused first.
bool HeadlessAudioOutput::ended(const Voice& voice) const {
    if (!voice.clip || voice.loop) return false;
    return elapsed(voice) >= voice.clip->lengthSeconds() - kEndSlack;
}

double HeadlessAudioOutput::position(VoiceId voice) const {
    const Voice* v = find(voice);
    if (!v || !v->started) return 0;
    if (v->paused) return v->heldPosition;
    const double length = v->clip->lengthSeconds();
    const double played = elapsed(*v);
    // The length check keeps fmod from dividing by zero and returning NaN for an empty clip.
    if (v->loop) return length > 0 ? std::fmod(played, length) : 0;
    return played >= length - kEndSlack ? 0 : played;
}

bool HeadlessAudioOutput::isSounding(VoiceId voice) const {
    const Voice* v = find(voice);
    return v && v->started && !v->paused && !ended(*v);
}

std::optional<HeadlessAudioOutput::VoiceView> HeadlessAudioOutput::voice(VoiceId id) const {
    const Voice* v = find(id);
    if (!v) return std::nullopt;
    return VoiceView{v->kind, v->clip, v->loop, v->volume, v->started && v->paused, isSounding(id), position(id)};
}

std::vector<std::string> HeadlessAudioOutput::soundingClips() const {
    std::vector<std::string> out;
    for (const auto& [id, v] : voices_)
        if (isSounding(id)) out.push_back(v.clip->name());
    return out;
}

}  // namespace engine
