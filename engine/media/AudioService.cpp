/*
 * Gives the engine a single audio output, creating a headless one on the first lookup if none is
 * installed, so a lookup can add a service.
 */
#include "engine/media/AudioService.h"

#include <stdexcept>

#include "engine/media/HeadlessAudioOutput.h"

namespace engine {

AudioService::AudioService(std::unique_ptr<AudioOutput> output) : output_(std::move(output)) {
    // output() dereferences the pointer unchecked, so null is refused here.
    if (!output_) throw std::invalid_argument("AudioService needs an output");
}

AudioService& AudioService::install(Engine& engine, std::unique_ptr<AudioOutput> output) {
    return engine.addService<AudioService>(std::move(output));
}

AudioService& AudioService::of(Engine& engine) {
    if (auto* service = engine.findService<AudioService>()) return *service;
    return install(engine, std::make_unique<HeadlessAudioOutput>(engine.time()));
}

}  // namespace engine
