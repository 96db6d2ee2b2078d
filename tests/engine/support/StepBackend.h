// A backend for engine tests that step frames by hand: no window, no input, a fixed frame step
// that is exact in binary (1/64 s) so that frame times add up without rounding.
#pragma once

#include <filesystem>
#include <memory>

#include "engine/core/Backend.h"
#include "engine/core/Engine.h"

namespace engine_test {

inline constexpr double kStep = 1.0 / 64;

class StepBackend : public engine::Backend {
public:
    double nextFrameDelta() override { return kStep; }
    void pollInput(engine::Engine&) override {}
    void present(engine::Engine&) override {}
    engine::ScreenInfo screen() const override { return {}; }
};

// An engine on a StepBackend; `dataFolder` is where it looks up pictures and sounds.
inline std::unique_ptr<engine::Engine> makeEngine(std::filesystem::path dataFolder = {}) {
    return std::make_unique<engine::Engine>(engine::EngineConfig{std::move(dataFolder)},
                                            std::make_unique<StepBackend>());
}

}  // namespace engine_test
