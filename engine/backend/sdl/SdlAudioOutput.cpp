#include "engine/backend/sdl/SdlAudioOutput.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

#include <dlfcn.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/backend/sdl/MixerLibrary.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadWake.h"
#include "engine/media/AudioService.h"
#include "engine/media/HeadlessAudioOutput.h"

namespace engine::sdl {
namespace {

// Runs on the audio thread for every piece of a channel's chunk that is mixed; counts it.
void countPlayed(int, void*, int length, void* counter) {
    // Relaxed order is enough because the count stands alone: no other data is handed between the
    // threads through it.
    static_cast<std::atomic<std::uint64_t>*>(counter)->fetch_add(std::uint64_t(length), std::memory_order_relaxed);
}

// Runs when a channel's play ends (or is halted), on the audio thread or the caller's.
void wakeAtEnd(int, void*) { wakeMainThread(); }

// The loaded SDL_mixer; open() only makes an output once it is there.
const MixerLibrary& mix() { return *mixerLibrary(); }

// alsa-lib prints each step of a failed device search on standard error (nine lines on a machine
// without a sound card) before SDL reports the failure once. The app says "no sound" itself, as a
// warning in its log, so alsa-lib's own printing is turned off. SDL loads alsa-lib by its soname;
// opening the same soname here reaches that same library, and it stays loaded.
void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

void silenceAlsaLibraryMessages() {
    static const bool silenced = [] {
        void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL | RTLD_NOLOAD);
        if (!alsa) alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
        if (!alsa) return false;  // no alsa-lib: nothing of it to print either
        using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(ErrorHandler);
        auto setHandler = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
        if (!setHandler) return false;
        setHandler(&ignoreAlsaMessage);
        return true;
    }();
    (void)silenced;
}

}  // namespace

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::open(int sampleRate, int bufferFrames) {
    if (!mixerLibrary()) return nullptr;  // logged by the loader
    silenceAlsaLibraryMessages();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warning(std::string("no sound: SDL audio could not start: ") + SDL_GetError());
        return nullptr;
    }
    if (mix().OpenAudio(sampleRate, AUDIO_S16SYS, 2, bufferFrames) != 0) {
        Log::warning(std::string("no sound: the audio device could not be opened: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput());
    int rate = 0, channels = 0;
    Uint16 format = 0;
    mix().QuerySpec(&rate, &format, &channels);
    output->rate_ = rate;
    output->channels_ = channels;
    output->format_ = format;
    output->bytesPerFrame_ = int(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    mix().AllocateChannels(0);
    return output;
}

// The order matters: halting every channel (-1) stops the mixer reading the chunks, and only then
// may the voices that own them go. The device closes before its subsystem is shut down.
SdlAudioOutput::~SdlAudioOutput() {
    mix().HaltChannel(-1);
    voices_.clear();
    mix().CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SdlAudioOutput::Voice* SdlAudioOutput::find(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : it->second.get();
}

VoiceId SdlAudioOutput::openVoice(VoiceKind kind) {
    auto voice = std::make_unique<Voice>();
    voice->kind = kind;
    // The lowest free channel is reused before the mixer is asked for another, so the channel
    // count follows the largest number of voices open at once, not the number ever opened.
    auto freeChannel = std::find(channelsInUse_.begin(), channelsInUse_.end(), false);
    if (freeChannel == channelsInUse_.end()) {
        channelsInUse_.push_back(true);
        voice->channel = int(channelsInUse_.size()) - 1;
        mix().AllocateChannels(int(channelsInUse_.size()));
    } else {
        *freeChannel = true;
        voice->channel = int(freeChannel - channelsInUse_.begin());
    }
    // A reused channel still has the volume its previous voice set.
    mix().Volume(voice->channel, MIX_MAX_VOLUME);
    // Ids count upwards while channels are recycled, so the id of a closed voice finds nothing
    // rather than the channel's new owner.
    const VoiceId id = nextId_++;
    voices_[id] = std::move(voice);
    return id;
}

void SdlAudioOutput::halt(Voice& voice) {
    // Returns once the mixer has let go of the chunk: its buffers may be freed after this.
    mix().HaltChannel(voice.channel);
    voice.started = false;
    voice.paused = false;
}

void SdlAudioOutput::closeVoice(VoiceId id) {
    Voice* voice = find(id);
    if (!voice) return;
    // Halting comes before the erase because the voice owns the chunk the channel may still be
    // reading.
    halt(*voice);
    channelsInUse_[std::size_t(voice->channel)] = false;
    voices_.erase(id);
}

std::shared_ptr<const std::vector<std::uint8_t>> SdlAudioOutput::convert(const std::shared_ptr<const SoundClip>& clip) {
    std::erase_if(converted_, [](const auto& entry) { return entry.second.clip.expired(); });
    // The cache is keyed by address, and a new clip can be allocated where a dead one was.
    // Comparing the locked weak reference with the clip makes sure the samples belong to this very
    // object.
    if (auto it = converted_.find(clip.get()); it != converted_.end() && it->second.clip.lock() == clip)
        return it->second.pcm;

    const bool isFloat = clip->format() == SampleFormat::Float32;
    const void* samples = isFloat ? static_cast<const void*>(clip->floatSamples().data())
                                  : static_cast<const void*>(clip->int16Samples().data());
    const std::size_t bytes = isFloat ? clip->floatSamples().size_bytes() : clip->int16Samples().size_bytes();
    auto pcm = std::make_shared<std::vector<std::uint8_t>>();
    SDL_AudioStream* stream = SDL_NewAudioStream(isFloat ? AUDIO_F32SYS : AUDIO_S16SYS, Uint8(clip->channels()),
                                                 clip->sampleRate(), format_, Uint8(channels_), rate_);
    if (!stream) {
        Log::warning("sound " + clip->name() + " cannot be converted for the device: " + SDL_GetError());
        return nullptr;
    }
    SDL_AudioStreamPut(stream, samples, int(bytes));
    // Flushing releases the samples the converter holds back for resampling; without it the end of
    // the clip would be missing from the available count.
    SDL_AudioStreamFlush(stream);
    pcm->resize(std::size_t(SDL_AudioStreamAvailable(stream)));
    const int got = SDL_AudioStreamGet(stream, pcm->data(), int(pcm->size()));
    SDL_FreeAudioStream(stream);
    // Rounds down to whole frames: with 4-byte frames, 1002 bytes become 1000. A failed read (-1)
    // becomes 0 and leaves the buffer empty.
    pcm->resize(std::size_t(std::max(got, 0)) / std::size_t(bytesPerFrame_) * std::size_t(bytesPerFrame_));
    converted_[clip.get()] = Converted{clip, pcm};
    return pcm;
}

void SdlAudioOutput::start(VoiceId id, std::shared_ptr<const SoundClip> clip, double positionSeconds, bool loop) {
    Voice* voice = find(id);
    if (!voice) throw std::logic_error("SdlAudioOutput::start on a voice that is not open");
    halt(*voice);
    voice->clip = std::move(clip);
    voice->loop = loop;
    voice->fromSeconds = 0;
    voice->chunk.reset();
    voice->rotated.clear();
    if (!voice->clip || voice->clip->empty()) return;
    voice->pcm = convert(voice->clip);
    if (!voice->pcm || voice->pcm->empty()) return;

    const std::size_t total = voice->pcm->size();
    const double length = voice->clip->lengthSeconds();
    positionSeconds = std::clamp(positionSeconds, 0.0, length);
    std::size_t offset = std::size_t(positionSeconds * rate_) * std::size_t(bytesPerFrame_);
    offset = std::min(offset, total);
    voice->fromSeconds = positionSeconds;

    const std::uint8_t* data = voice->pcm->data() + offset;
    std::size_t size = total - offset;
    if (loop && offset > 0 && offset < total) {
        // SDL_mixer loops a chunk from its first byte; a loop entered mid-clip must wrap to the
        // clip's start, so it plays a copy that begins at the position.
        voice->rotated.reserve(total);
        voice->rotated.insert(voice->rotated.end(), voice->pcm->begin() + std::ptrdiff_t(offset), voice->pcm->end());
        voice->rotated.insert(voice->rotated.end(), voice->pcm->begin(), voice->pcm->begin() + std::ptrdiff_t(offset));
        data = voice->rotated.data();
        size = total;
    }
    if (size == 0) return;  // started at the very end: nothing left to sound

    voice->chunk = std::make_unique<Mix_Chunk>();
    voice->chunk->allocated = 0;  // the buffer is ours
    voice->chunk->abuf = const_cast<Uint8*>(data);
    voice->chunk->alen = Uint32(size);
    voice->chunk->volume = MIX_MAX_VOLUME;
    voice->bytesPlayed.store(0);
    mix().Volume(voice->channel, int(std::lround(std::clamp(voice->volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    if (mix().PlayChannelTimed(voice->channel, voice->chunk.get(), loop ? -1 : 0, -1) < 0) {
        Log::warning("sound " + voice->clip->name() + " could not be played: " + Mix_GetError());
        voice->chunk.reset();
        return;
    }
    // Effects end with the channel's play, so each start registers the counter again.
    // The end of a sound changes the screen (a play button, a bar back at the start) in a
    // frame the resting main thread must be woken for.
    mix().RegisterEffect(voice->channel, countPlayed, wakeAtEnd, &voice->bytesPlayed);
    voice->started = true;
}

void SdlAudioOutput::pause(VoiceId id) {
    Voice* voice = find(id);
    if (!voice || !voice->started || voice->paused) return;
    // A one-shot sound that ran out by itself is noticed only when asked about. Clearing started
    // here keeps a later resume() from treating it as paused.
    if (ended(*voice)) {
        voice->started = false;
        return;
    }
    mix().Pause(voice->channel);
    voice->paused = true;
}

void SdlAudioOutput::resume(VoiceId id) {
    Voice* voice = find(id);
    if (!voice || !voice->started || !voice->paused) return;
    mix().Resume(voice->channel);
    voice->paused = false;
}

void SdlAudioOutput::stop(VoiceId id) {
    if (Voice* voice = find(id)) halt(*voice);
}

void SdlAudioOutput::setVolume(VoiceId id, float volume) {
    Voice* voice = find(id);
    if (!voice) return;
    // The value is kept even when nothing plays, because start() applies it again. It is stored as
    // given and clamped only for the mixer: 0.5 becomes 64 of 128.
    voice->volume = volume;
    mix().Volume(voice->channel, int(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void SdlAudioOutput::setLoop(VoiceId id, bool loop) {
    Voice* voice = find(id);
    if (!voice || voice->loop == loop) return;
    if (voice->started && !ended(*voice)) {
        // SDL_mixer cannot change a playing channel's loop count: carry on from here anew.
        const bool wasPaused = voice->paused;
        // The position and pause state are read before start(), which halts the channel and resets
        // both. start() always begins playing, so a paused voice is paused again afterwards.
        const double at = position(id);
        start(id, voice->clip, at, loop);
        if (wasPaused) pause(id);
        return;
    }
    voice->loop = loop;
}

double SdlAudioOutput::playedSeconds(const Voice& voice) const {
    return voice.fromSeconds +
           double(voice.bytesPlayed.load(std::memory_order_relaxed)) / (double(bytesPerFrame_) * double(rate_));
}

bool SdlAudioOutput::ended(const Voice& voice) const {
    // A paused channel still counts as playing for SDL_mixer, so pausing does not look like an
    // end. A looping voice never ends by itself.
    return voice.started && !voice.loop && !mix().Playing(voice.channel);
}

double SdlAudioOutput::position(VoiceId id) const {
    const Voice* voice = find(id);
    if (!voice || !voice->started || ended(*voice)) return 0;
    const double length = voice->clip->lengthSeconds();
    const double played = playedSeconds(*voice);
    // A 10 s loop entered at 8 s with 5 s played stands at 13 s, which wraps to 3 s. This holds
    // for the rotated copy too, since it wraps at the same total length.
    if (voice->loop) return length > 0 ? std::fmod(played, length) : 0;
    return std::min(played, length);
}

bool SdlAudioOutput::isSounding(VoiceId id) const {
    const Voice* voice = find(id);
    return voice && voice->started && !voice->paused && !ended(*voice);
}

void installSdlAudio(Engine& engine) {
    if (auto output = SdlAudioOutput::open()) {
        AudioService::install(engine, std::move(output));
        return;
    }
    Log::warning("sounds are silent: positions follow the frame clock");
    AudioService::install(engine, std::make_unique<HeadlessAudioOutput>(engine.time()));
}

}  // namespace engine::sdl
