// SDL_mixer, loaded when the window first opens its sound device rather than linked: the library
// and the codec and sound-server libraries it pulls in (FluidSynth, JACK, PulseAudio, libsndfile, ...)
// would otherwise be bound at every start of the program, headless and offscreen runs included,
// which never play a sound through it.
#pragma once

#include <SDL_mixer.h>

namespace engine::sdl {

struct MixerLibrary {
    int (*OpenAudio)(int frequency, Uint16 format, int channels, int chunksize) = nullptr;
    void (*CloseAudio)() = nullptr;
    int (*QuerySpec)(int* frequency, Uint16* format, int* channels) = nullptr;
    int (*AllocateChannels)(int numchans) = nullptr;
    int (*HaltChannel)(int channel) = nullptr;
    int (*Volume)(int channel, int volume) = nullptr;
    int (*PlayChannelTimed)(int channel, Mix_Chunk* chunk, int loops, int ticks) = nullptr;
    int (*RegisterEffect)(int chan, Mix_EffectFunc_t f, Mix_EffectDone_t d, void* arg) = nullptr;
    void (*Pause)(int channel) = nullptr;
    void (*Resume)(int channel) = nullptr;
    int (*Playing)(int channel) = nullptr;
};

// The loaded library, or null (with a warning logged once) when it cannot be loaded or lacks a
// function; the program then stays silent.
const MixerLibrary* mixerLibrary();

}  // namespace engine::sdl
