// aubio's pitch functions, loaded from libaubio on their first call rather than linked. Debian's
// aubio brings FFmpeg's codec and format libraries, over a hundred libraries with every symbol bound
// at load, into every start of the program, though only shadowing practice measures a pitch. The
// functions here have aubio's own names and signatures (from its header), so callers use aubio as
// documented; each forwards to the library's function. Without the library the constructors give
// a null object, which callers already take as "no measurement", and a warning says why.
#include <aubio/aubio.h>
#include <dlfcn.h>

#include <string>

#include "engine/core/Log.h"

namespace {

struct Aubio {
    decltype(&::new_aubio_pitch) newPitch = nullptr;
    decltype(&::del_aubio_pitch) deletePitch = nullptr;
    decltype(&::aubio_pitch_do) pitchDo = nullptr;
    decltype(&::aubio_pitch_set_unit) setUnit = nullptr;
    decltype(&::aubio_pitch_set_silence) setSilence = nullptr;
    decltype(&::aubio_pitch_get_confidence) confidence = nullptr;
    decltype(&::new_fvec) newVector = nullptr;
    decltype(&::del_fvec) deleteVector = nullptr;
};

Aubio load() {
    void* handle = dlopen("libaubio.so.5", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        engine::Log::warning(std::string("libaubio could not be loaded (Debian package libaubio5); no pitch: ") +
                             (why ? why : "?"));
        return {};
    }
    Aubio aubio;
    bool all = true;
    auto resolve = [&](const char* name, auto& slot) {
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(dlsym(handle, name));
        if (!slot) {
            engine::Log::warning(std::string("libaubio has no ") + name + "; no pitch");
            all = false;
        }
    };
    resolve("new_aubio_pitch", aubio.newPitch);
    resolve("del_aubio_pitch", aubio.deletePitch);
    resolve("aubio_pitch_do", aubio.pitchDo);
    resolve("aubio_pitch_set_unit", aubio.setUnit);
    resolve("aubio_pitch_set_silence", aubio.setSilence);
    resolve("aubio_pitch_get_confidence", aubio.confidence);
    resolve("new_fvec", aubio.newVector);
    resolve("del_fvec", aubio.deleteVector);
    // Kept loaded for the rest of the run: objects it made may still be alive.
    return all ? aubio : Aubio{};
}

// Loaded once, on the first call from any thread.
const Aubio* aubio() {
    static const Aubio library = load();
    return library.newPitch ? &library : nullptr;
}

}  // namespace

// Every object passed to the functions below was made by the constructors, which succeed only
// with the library loaded.
extern "C" {

aubio_pitch_t* new_aubio_pitch(const char_t* method, uint_t bufferSize, uint_t hopSize, uint_t sampleRate) {
    const Aubio* library = aubio();
    return library ? library->newPitch(method, bufferSize, hopSize, sampleRate) : nullptr;
}

void del_aubio_pitch(aubio_pitch_t* pitch) {
    if (pitch) aubio()->deletePitch(pitch);
}

void aubio_pitch_do(aubio_pitch_t* pitch, const fvec_t* in, fvec_t* out) { aubio()->pitchDo(pitch, in, out); }

uint_t aubio_pitch_set_unit(aubio_pitch_t* pitch, const char_t* unit) { return aubio()->setUnit(pitch, unit); }

uint_t aubio_pitch_set_silence(aubio_pitch_t* pitch, smpl_t silence) { return aubio()->setSilence(pitch, silence); }

smpl_t aubio_pitch_get_confidence(aubio_pitch_t* pitch) { return aubio()->confidence(pitch); }

fvec_t* new_fvec(uint_t length) {
    const Aubio* library = aubio();
    return library ? library->newVector(length) : nullptr;
}

void del_fvec(fvec_t* vector) {
    if (vector) aubio()->deleteVector(vector);
}

}  // extern "C"
