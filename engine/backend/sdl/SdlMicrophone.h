// The window's microphone: SDL's audio capture on the default recording device. SDL's audio
// thread appends to a buffer under a lock; take() empties it on the main thread. A machine with
// no recording device answers NoDevice; a device that will not open (access refused by the sound
// server or the sandbox, or busy) answers Refused.
#pragma once

#include <SDL.h>

#include <mutex>
#include <vector>

#include "engine/media/Microphone.h"

namespace engine::sdl {

class SdlMicrophone final : public Microphone {
public:
    SdlMicrophone() = default;
    ~SdlMicrophone() override;
    SdlMicrophone(const SdlMicrophone&) = delete;
    SdlMicrophone& operator=(const SdlMicrophone&) = delete;

    MicrophoneOpen open(int sampleRate) override;
    void take(std::vector<float>& out) override;
    void close() override;
    bool isOpen() const override { return device_ != 0; }

private:
    static void SDLCALL received(void* self, Uint8* bytes, int length);

    SDL_AudioDeviceID device_ = 0;
    bool subsystem_ = false;
    std::mutex mutex_;
    std::vector<float> captured_;  // guarded by mutex_
};

}  // namespace engine::sdl
