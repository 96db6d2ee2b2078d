// The command line of the vkbusiness program: how it shows itself (a window, SDL's offscreen
// driver, or headless with a virtual clock), which script drives it, and where its data and
// storage folders are. Part of app_main_lib, so tests can check it.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>

enum class DisplayMode { Window, Offscreen, Headless };

struct ProgramOptions {
    DisplayMode mode = DisplayMode::Window;
    // Empty: no script. "-": standard input.
    std::string script;
    std::filesystem::path dataFolder;
    std::filesystem::path storageFolder;
    // How long tap and expect-* wait for their target, in seconds of frame time.
    double timeoutSeconds = 2.0;
    // The window's size in points; 0 x 0 keeps the backend's own (a phone-shaped 540 x 960).
    int windowWidth = 0;
    int windowHeight = 0;
    // The developer console is a scene of its own, registered and opened only on request.
    bool debugConsole = false;
    // Information lines go to the log file always, and to standard error only when asked for;
    // standard error otherwise carries warnings and errors alone.
    bool verbose = false;
};

struct ProgramOptionsResult {
    ProgramOptions options;
    bool helpRequested = false;
    bool versionRequested = false;
    // Non-empty when the command line is wrong; the program prints it with the usage and exits 2.
    std::string error;
};

// Reads an environment variable; null when unset. Injected so tests need not change the process.
using EnvironmentLookup = std::function<const char*(const char*)>;

// `args` are the arguments after the program name. `defaultDataFolder` is the data folder of the
// source tree the program was built from.
ProgramOptionsResult parseProgramOptions(std::span<const std::string> args,
                                         const std::filesystem::path& defaultDataFolder,
                                         const EnvironmentLookup& environment);

// Where the shipped data is: "<prefix>/share/vkbusiness/data" beside an installed program at
// "<prefix>/bin/vkbusiness" when that folder exists, else `buildTreeData` (the source tree's data
// folder of a development build). `executable` is the program's own path (/proc/self/exe).
std::filesystem::path shippedDataFolder(const std::filesystem::path& executable,
                                        const std::filesystem::path& buildTreeData);

// The app's own folder inside the XDG data folder ($XDG_DATA_HOME, else ~/.local/share); empty
// when neither variable gives an absolute folder.
std::filesystem::path defaultStorageFolder(const EnvironmentLookup& environment);

std::string programUsage();
