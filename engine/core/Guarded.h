// The boundary where the engine calls app code: UI listeners, start and update, routine steps,
// timed calls. A failure of the app's own work (a save on a full disk, a bad file) is logged
// there and goes no further, so one failing button cannot end the app. A programming error
// (std::logic_error and its kin: a broken precondition, an index out of range) still passes
// through, so that it fails the test or the run that hit it instead of hiding in the log.
#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {

// Logs the exception in flight with `where`; call only inside a catch block.
inline void logAppFailure(std::string_view where) {
    try {
        throw;
    } catch (const std::exception& e) { Log::error(std::string(where) + " failed: " + e.what()); } catch (...) {
        Log::error(std::string(where) + " failed");
    }
}

template <class F>
void guarded(std::string_view where, F&& action) {
    try {
        action();
    } catch (const std::logic_error&) { throw; } catch (...) {
        logAppFailure(where);
    }
}

}  // namespace engine
