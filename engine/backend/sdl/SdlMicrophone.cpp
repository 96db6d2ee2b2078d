#include "engine/backend/sdl/SdlMicrophone.h"

#include <cstring>
#include <string>

#include "engine/core/Log.h"

namespace engine::sdl {

namespace {

// Ten seconds at 48 kHz: more than a recording takes, so a main thread that stalls loses nothing
// and one that never takes cannot grow the buffer without end.
constexpr std::size_t kMaxBuffered = 48000 * 12;

}  // namespace

SdlMicrophone::~SdlMicrophone() {
    close();
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

MicrophoneOpen SdlMicrophone::open(int sampleRate) {
    close();
    if (!subsystem_) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::warning(std::string("Microphone: no sound system: ") + SDL_GetError());
            return MicrophoneOpen::NoDevice;
        }
        subsystem_ = true;
    }
    // -1: the sound system keeps no list (the default device may still open).
    const int devices = SDL_GetNumAudioDevices(1);
    if (devices == 0) return MicrophoneOpen::NoDevice;
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &SdlMicrophone::received;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 1, &want, &have, 0);
    if (device_ == 0) {
        Log::warning(std::string("Microphone: the recording device did not open: ") + SDL_GetError());
        return devices > 0 ? MicrophoneOpen::Refused : MicrophoneOpen::NoDevice;
    }
    {
        std::lock_guard lock(mutex_);
        captured_.clear();
    }
    SDL_PauseAudioDevice(device_, 0);
    return MicrophoneOpen::Open;
}

void SDLCALL SdlMicrophone::received(void* self, Uint8* bytes, int length) {
    auto& mic = *static_cast<SdlMicrophone*>(self);
    const std::size_t count = static_cast<std::size_t>(length) / sizeof(float);
    std::lock_guard lock(mic.mutex_);
    if (mic.captured_.size() + count > kMaxBuffered) return;
    const std::size_t at = mic.captured_.size();
    mic.captured_.resize(at + count);
    std::memcpy(mic.captured_.data() + at, bytes, count * sizeof(float));
}

void SdlMicrophone::take(std::vector<float>& out) {
    if (device_ == 0) return;
    std::lock_guard lock(mutex_);
    out.insert(out.end(), captured_.begin(), captured_.end());
    captured_.clear();
}

void SdlMicrophone::close() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);  // waits for the callback to finish
    device_ = 0;
    std::lock_guard lock(mutex_);
    captured_.clear();
}

}  // namespace engine::sdl
