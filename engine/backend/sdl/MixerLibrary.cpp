/*
 * Opens SDL_mixer at run time and fills a table of function pointers by name. The table is all or
 * nothing: a failed open or one missing function gives an empty table, which callers see as null.
 * The outcome is kept for the whole run, so a failed load is not tried again.
 */
#include "engine/backend/sdl/MixerLibrary.h"

#include <dlfcn.h>

#include <string>

#include "engine/core/Log.h"

namespace engine::sdl {
namespace {

// The cast takes its type from the slot, so a pointer declared in MixerLibrary must match the
// library's real signature: nothing here checks it.
template <class F>
bool resolve(void* handle, const char* name, F& slot) {
    slot = reinterpret_cast<F>(dlsym(handle, name));
    if (!slot) Log::warning(std::string("no sound: SDL_mixer has no ") + name);
    return slot != nullptr;
}

MixerLibrary load() {
    MixerLibrary mixer;
    void* handle = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        Log::warning(std::string("no sound: SDL_mixer could not be loaded (Debian package libsdl2-mixer-2.0-0): ") +
                     (why ? why : "?"));
        return {};
    }
    // Kept loaded for the whole run: the sound thread calls into it until the device closes.
    const bool all =
        resolve(handle, "Mix_OpenAudio", mixer.OpenAudio) && resolve(handle, "Mix_CloseAudio", mixer.CloseAudio) &&
        resolve(handle, "Mix_QuerySpec", mixer.QuerySpec) &&
        resolve(handle, "Mix_AllocateChannels", mixer.AllocateChannels) &&
        resolve(handle, "Mix_HaltChannel", mixer.HaltChannel) && resolve(handle, "Mix_Volume", mixer.Volume) &&
        resolve(handle, "Mix_PlayChannelTimed", mixer.PlayChannelTimed) &&
        resolve(handle, "Mix_RegisterEffect", mixer.RegisterEffect) && resolve(handle, "Mix_Pause", mixer.Pause) &&
        resolve(handle, "Mix_Resume", mixer.Resume) && resolve(handle, "Mix_Playing", mixer.Playing);
    // A partly filled table is dropped, so a set OpenAudio means the other pointers are set too;
    // mixerLibrary() tests only that one.
    return all ? mixer : MixerLibrary{};
}

}  // namespace

const MixerLibrary* mixerLibrary() {
    static const MixerLibrary mixer = load();
    return mixer.OpenAudio ? &mixer : nullptr;
}

}  // namespace engine::sdl
