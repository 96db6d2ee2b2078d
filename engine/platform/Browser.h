// Opening an address in the system browser. The app asks the engine's browser; a backend that
// can reach a real browser installs its own, and without one the headless browser below only
// notes the address (tests and the automation driver read it back).
#pragma once

#include <memory>
#include <string>

namespace engine {

class Engine;

class Browser {
public:
    virtual ~Browser() = default;
    virtual void openUrl(const std::string& url) = 0;

    // The engine's browser; a HeadlessBrowser is installed on first use when none was.
    static Browser& of(Engine& engine);
    // Replaces the engine's browser; the engine owns it afterwards.
    static void install(Engine& engine, std::unique_ptr<Browser> browser);
};

} // namespace engine
