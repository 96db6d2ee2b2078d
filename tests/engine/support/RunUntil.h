// Frame stepping with a watchdog for tests on a live engine: a condition that is never reached
// fails the test instead of hanging it.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.h"

namespace engine_test {

// Runs frames of `engine` until `done` holds, at most `maxFrames`; false (and a test failure)
// when it never does.
inline bool runUntil(engine::Engine& engine, const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        engine.runFrame();
    }
    if (done()) return true;
    ADD_FAILURE() << "condition not reached within " << maxFrames << " frames";
    return false;
}

}  // namespace engine_test
