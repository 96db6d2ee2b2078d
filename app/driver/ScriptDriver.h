// The automation driver: runs a script of commands against the running engine, the way a person
// would use the app (tap, back key, typing, dropdowns, drags, waiting), checks what the screen
// shows, and prints one JSON line per command. It stops at the first failed expectation or bad
// line. The command language is described in docs/driver.md.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <limits>
#include <memory>
#include <string>

#include "app/driver/DriverReport.h"
#include "app/driver/ScriptCommand.h"
#include "engine/core/Geometry.h"

namespace engine {
class Engine;
class Node;
}  // namespace engine

class SceneLoadWatch;

struct DriverSettings {
    // How long tap, tap-text, choose, drag and expect-* wait for their target, in seconds of
    // frame time (virtual in the headless backend).
    double timeoutSeconds = 2.0;
    // Writes a PNG of the last finished frame; returns an empty text or what went wrong. Unset
    // when the run has no renderer, and the screenshot command then says so.
    std::function<std::string(const std::filesystem::path& file)> screenshot;
    // Why there is no screenshot function, for the error message.
    std::string noScreenshotReason = "screenshots need a renderer: run with --offscreen or in a window";
};

class ScriptDriver {
public:
    // Input goes in through the engine's injection call (engine::Input::inject*), the one way
    // events from outside a backend reach the Input stage.
    ScriptDriver(engine::Engine& engine, DriverSettings settings, DriverReport& report);
    ~ScriptDriver();
    ScriptDriver(const ScriptDriver&) = delete;
    ScriptDriver& operator=(const ScriptDriver&) = delete;

    // Runs the script line by line as it is read (so standard input can be driven interactively).
    // Returns 0 when every line passed or the script quit, 1 at the first failure.
    int run(std::istream& script);
    // Parses and runs one line; false on a bad line or a failed command (already reported).
    bool runLine(std::string_view line, int lineNumber);
    // Runs one checked command; false on failure (already reported).
    bool execute(const ScriptCommand& command);

    bool quitRequested() const { return quit_; }

    // The command handlers, each named next to its command word by the command table
    // (CommandTable.cpp), which is the one list of commands.
    struct Outcome {
        bool ok = true;
        std::string error;
        DriverJson details = DriverJson::object();
    };
    Outcome tap(const ScriptCommand& command);
    Outcome tapText(const ScriptCommand& command);
    Outcome back(const ScriptCommand& command);
    Outcome key(const ScriptCommand& command);
    Outcome type(const ScriptCommand& command);
    Outcome choose(const ScriptCommand& command);
    Outcome drag(const ScriptCommand& command);
    Outcome wait(const ScriptCommand& command);
    Outcome frames(const ScriptCommand& command);
    Outcome waitNetwork(const ScriptCommand& command);
    Outcome expectText(const ScriptCommand& command);
    Outcome expectActive(const ScriptCommand& command);
    Outcome expectFocus(const ScriptCommand& command);
    Outcome expectPicture(const ScriptCommand& command);
    Outcome expectScene(const ScriptCommand& command);
    Outcome expectExists(const ScriptCommand& command);
    Outcome expectMissing(const ScriptCommand& command);
    Outcome expectOpened(const ScriptCommand& command);
    Outcome expectPlaying(const ScriptCommand& command);
    Outcome expectVibrated(const ScriptCommand& command);
    Outcome dump(const ScriptCommand& command);
    Outcome screenshot(const ScriptCommand& command);
    Outcome focus(const ScriptCommand& command);
    Outcome setTime(const ScriptCommand& command);
    Outcome expectScheduled(const ScriptCommand& command);
    Outcome expectShown(const ScriptCommand& command);
    Outcome cameraAnswer(const ScriptCommand& command);
    Outcome microphoneAnswer(const ScriptCommand& command);
    Outcome galleryAnswer(const ScriptCommand& command);
    Outcome quit(const ScriptCommand& command);

private:
    // Where a tap would go and whether it would reach what it is meant for.
    enum class AimState { Missing, Inactive, NoRect, Covered, Ready };
    struct TapAim {
        AimState state = AimState::Missing;
        engine::Node* node = nullptr;
        engine::Vector2 centre;
        engine::Node* hit = nullptr;
    };

    // Runs frames until `done` holds or the timeout has passed; checks once before any frame.
    bool waitUntil(const std::function<bool()>& done);
    // The node at `path` once it exists and is active in the hierarchy on a settled screen,
    // waiting for it.
    engine::Node* waitForActiveNode(const std::string& path, Outcome& outcome);
    // Waits until the node `find` names is on a settled screen and a tap at its centre reaches
    // it; the last aim when the time is up.
    TapAim aimTap(const std::function<engine::Node*()>& find);
    // A pointer gesture acts on what a person sees: after a scene load the new screen first
    // starts and lays itself out, and the layout is brought up to date before a position is read.
    void settle();
    // What changes while a screen is still building itself.
    struct BuildMark {
        std::size_t nodes = 0;
        std::uint64_t structure = 0;
        std::uint64_t layouts = 0;
        bool operator==(const BuildMark&) const = default;
    };
    BuildMark buildMark() const;

    engine::Engine& engine_;
    DriverSettings settings_;
    DriverReport& report_;
    std::unique_ptr<SceneLoadWatch> loads_;
    // The load count of the last settled screen; unknown at first, since a load may have
    // happened before the driver was made.
    std::uint64_t settledLoads_ = std::numeric_limits<std::uint64_t>::max();
    bool quit_ = false;
};
