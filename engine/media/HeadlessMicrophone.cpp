/*
 * Keeps one microphone per engine in a service and plays a sound file back as if it were being
 * recorded. Microphone::of, install and scripted all go through that one seat, so installing a
 * microphone destroys the previous one and ends references to it. open loads the answer and notes
 * the engine time; take works out from that time how many samples are owed.
 */
#include "engine/media/HeadlessMicrophone.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/media/MonoSamples.h"
#include "engine/media/SoundDecoder.h"

namespace engine {

namespace {

// Keeps the engine's microphone for as long as the engine lives.
struct MicrophoneSeat final : Service {
    std::unique_ptr<Microphone> microphone;
};

MicrophoneSeat& seat(Engine& engine) {
    auto* s = engine.findService<MicrophoneSeat>();
    return s ? *s : engine.addService<MicrophoneSeat>();
}

}  // namespace

Microphone& Microphone::of(Engine& engine) {
    auto& s = seat(engine);
    if (!s.microphone) s.microphone = std::make_unique<HeadlessMicrophone>(engine);
    return *s.microphone;
}

void Microphone::install(Engine& engine, std::unique_ptr<Microphone> microphone) {
    seat(engine).microphone = std::move(microphone);
}

void HeadlessMicrophone::setAnswer(std::optional<std::string> path) {
    scripted_ = true;
    answer_ = std::move(path);
}

MicrophoneOpen HeadlessMicrophone::open(int sampleRate) {
    // Counted before the checks, so refused and device-less attempts show in opens() too.
    ++opens_;
    open_ = false;
    if (!scripted_) return MicrophoneOpen::NoDevice;
    if (!answer_) return MicrophoneOpen::Refused;
    sound_ = monoSamplesAt(loadSound(*answer_), sampleRate);
    if (sound_.empty()) Log::warning("Headless microphone: nothing to hear in " + *answer_);
    rate_ = sampleRate;
    openedAt_ = engine_.time().time();
    given_ = 0;
    open_ = true;
    return MicrophoneOpen::Open;
}

void HeadlessMicrophone::take(std::vector<float>& out) {
    if (!open_) return;
    const double heard = std::max(0.0, engine_.time().time() - openedAt_);
    // The total is reckoned from the open, not per call, so rounding never adds up: at 16000 Hz,
    // 0.1 s makes 1600 due, and with 600 given this call appends 1000.
    const auto due = static_cast<std::size_t>(std::llround(heard * rate_));
    for (; given_ < due; ++given_) out.push_back(given_ < sound_.size() ? sound_[given_] : 0.0f);
}

HeadlessMicrophone& HeadlessMicrophone::scripted(Engine& engine) {
    if (auto* microphone = dynamic_cast<HeadlessMicrophone*>(&Microphone::of(engine))) return *microphone;
    auto microphone = std::make_unique<HeadlessMicrophone>(engine);
    HeadlessMicrophone& ref = *microphone;
    Microphone::install(engine, std::move(microphone));
    return ref;
}

}  // namespace engine
