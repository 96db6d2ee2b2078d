// The engine-wide home of the audio output. A backend installs its output at start-up, before
// any player sounds; without one, the first player that needs it installs a HeadlessAudioOutput
// on the engine's frame time, so headless runs and tests need no set-up.
#pragma once

#include <memory>

#include "engine/core/Engine.h"
#include "engine/media/AudioOutput.h"

namespace engine {

class AudioService : public Service {
public:
    explicit AudioService(std::unique_ptr<AudioOutput> output);

    AudioOutput& output() const { return *output_; }

    // Installs `output` as the engine's audio output (replacing an earlier one, whose open voices
    // are then lost: install before anything plays).
    static AudioService& install(Engine& engine, std::unique_ptr<AudioOutput> output);
    // The installed service, or a new headless one.
    static AudioService& of(Engine& engine);

private:
    std::unique_ptr<AudioOutput> output_;
};

}  // namespace engine
