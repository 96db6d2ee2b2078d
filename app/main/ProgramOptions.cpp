/*
 * Turns the argument list into ProgramOptions in two passes. The loop in parseProgramOptions only
 * collects flags and raw text values, so options may come in any order; the code after it checks
 * them against each other and fills in defaults, settling the mode first because the script and
 * window size rules depend on it. The first problem found ends parsing with `error` set, and the
 * options are then only partly filled, so a caller must look at `helpRequested`,
 * `versionRequested` and `error` before using them. The environment is read only through the
 * lookup passed in.
 */
#include "app/main/ProgramOptions.h"

#include "app/driver/ScriptValues.h"

#include <optional>
#include <string_view>
#include <utility>

namespace {

// The app's folder name inside the XDG data folder.
constexpr const char* kAppFolder = "vkbusiness";

// The smallest window SDL is asked to keep, and a bound no screen reaches.
constexpr int kMinWindowSide = 90;
constexpr int kMaxWindowSide = 8192;

// "1080x1920" (an "X" too); each side a plain decimal number within the bounds.
std::optional<std::pair<int, int>> parseWindowSize(std::string_view text) {
    // Splits at the first cross only: "1080x1920" gives "1080" and "1920", while in "10x20x30" the
    // second side is "20x30" and fails the digit check.
    const std::size_t cross = text.find_first_of("xX");
    if (cross == std::string_view::npos) return std::nullopt;
    auto side = [](std::string_view digits) -> std::optional<int> {
        // Five digits at most keep the value below 100000, so the sum below cannot overflow an
        // int. Leading zeros count towards the five: "00540" is accepted as 540.
        if (digits.empty() || digits.size() > 5) return std::nullopt;
        int value = 0;
        for (char c : digits) {
            if (c < '0' || c > '9') return std::nullopt;
            // Shifts the earlier digits up one decimal place: "540" goes 5, 54, 540.
            value = value * 10 + (c - '0');
        }
        // Both bounds are themselves allowed: 90 and 8192 pass, 89 and 8193 do not.
        if (value < kMinWindowSide || value > kMaxWindowSide) return std::nullopt;
        return value;
    };
    auto width = side(text.substr(0, cross));
    auto height = side(text.substr(cross + 1));
    if (!width || !height) return std::nullopt;
    return std::pair{*width, *height};
}

}  // namespace

// Tries XDG_DATA_HOME, then HOME, and treats an empty variable like an unset one. With only
// HOME=/home/u the result is /home/u/.local/share/vkbusiness. It just composes the path; nothing
// is created on disk.
std::filesystem::path defaultStorageFolder(const EnvironmentLookup& environment) {
    // A relative XDG_DATA_HOME is to be ignored, as the XDG rules say, so a stray value never
    // puts records into the current folder.
    if (const char* xdg = environment("XDG_DATA_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / kAppFolder;
    if (const char* home = environment("HOME"); home && *home && std::filesystem::path(home).is_absolute())
        return std::filesystem::path(home) / ".local" / "share" / kAppFolder;
    // The empty path is the failure signal that parseProgramOptions turns into an error.
    return {};
}

std::filesystem::path shippedDataFolder(const std::filesystem::path& executable,
                                        const std::filesystem::path& buildTreeData) {
    if (!executable.empty()) {
        // Two steps up from the executable is the prefix: /opt/app/bin/vkbusiness leads to
        // /opt/app/share/vkbusiness/data.
        const std::filesystem::path installed = executable.parent_path().parent_path() / "share" / kAppFolder / "data";
        // With an error code, a folder that cannot be examined counts as not there and leads to
        // the fallback instead of an exception.
        std::error_code ec;
        if (executable.parent_path().filename() == "bin" && std::filesystem::is_directory(installed, ec))
            return installed.lexically_normal();
    }
    return buildTreeData;
}

std::string programUsage() {
    return "usage: vkbusiness [--headless | --offscreen] [--script FILE|-] [--data DIR] [--storage DIR]\n"
           "                  [--window-size WIDTHxHEIGHT] [--timeout SECONDS] [--debug-console]\n"
           "                  [--verbose] [--help] [--version]\n"
           "\n"
           "  --headless         no window and no rendering; time is virtual (frames of 1/60 s)\n"
           "  --offscreen        render with SDL's offscreen driver (no display needed; screenshots work)\n"
           "                     without either, the app opens a window, which needs a display\n"
           "  --script FILE      run the driver commands in FILE; '-' reads them from standard input,\n"
           "                     which is also the default with --headless or --offscreen\n"
           "  --data DIR         the shipped data folder (default: share/vkbusiness/data beside an\n"
           "                     installed program, else the source tree's data folder)\n"
           "  --storage DIR      the app's private storage (default: $XDG_DATA_HOME/vkbusiness,\n"
           "                     else ~/.local/share/vkbusiness)\n"
           "  --window-size WxH  the window's size in points, e.g. 1080x1920 (default 540x960); with\n"
           "                     --offscreen it is the size of the screenshots\n"
           "  --timeout SECONDS  how long tap and expect-* wait for their target (default 2)\n"
           "  --debug-console    open the developer console instead of the start screen\n"
           "  --verbose          print the log's information lines on standard error too (it always\n"
           "                     shows warnings and errors; the log file keeps every line)\n"
           "  --help             show this text\n"
           "  --version          show the program's version\n"
           "\n"
           "The script commands are described in docs/driver.md.\n";
}

ProgramOptionsResult parseProgramOptions(std::span<const std::string> args,
                                         const std::filesystem::path& defaultDataFolder,
                                         const EnvironmentLookup& environment) {
    ProgramOptionsResult result;
    ProgramOptions& options = result.options;
    bool headless = false, offscreen = false;
    // An unset optional means the option was not given, which is how takeValue notices a repeat
    // and how the second pass knows to use a default.
    std::optional<std::string> script, data, storage, timeout, windowSize;

    for (std::size_t i = 0; i < args.size(); ++i) {
        // A copy, because the "=value" part is cut off below and `args` is read-only.
        std::string arg = args[i];
        std::optional<std::string> inlineValue;
        if (arg.starts_with("--")) {
            // Only the first '=' separates, so "--data=a=b" gives the value "a=b". The value must
            // be copied out before the resize drops it.
            if (auto eq = arg.find('='); eq != std::string::npos) {
                inlineValue = arg.substr(eq + 1);
                arg.resize(eq);
            }
        }
        auto takeValue = [&](std::optional<std::string>& slot) -> bool {
            if (slot) {
                result.error = arg + " is given twice";
                return false;
            }
            if (inlineValue) {
                slot = *inlineValue;
            } else if (i + 1 < args.size()) {
                // Moves the loop index on, so the value is not read as an option next time round.
                // It is taken whatever it starts with, which lets "--script -" work.
                slot = args[++i];
            } else {
                result.error = arg + " needs a value";
                return false;
            }
            // Catches both "--data=" and a separate empty argument, so a filled slot is never
            // empty after the loop.
            if (slot->empty()) {
                result.error = arg + " needs a non-empty value";
                return false;
            }
            return true;
        };
        // Makes a plain switch reject an attached value, such as "--headless=1", which would
        // otherwise be silently dropped.
        auto noValue = [&]() -> bool {
            if (!inlineValue) return true;
            result.error = arg + " takes no value";
            return false;
        };

        if (arg == "--help" || arg == "-h") {
            if (!noValue()) return result;
            result.helpRequested = true;
        } else if (arg == "--version") {
            if (!noValue()) return result;
            result.versionRequested = true;
        } else if (arg == "--headless") {
            if (!noValue()) return result;
            headless = true;
        } else if (arg == "--debug-console") {
            if (!noValue()) return result;
            result.options.debugConsole = true;
        } else if (arg == "--verbose") {
            if (!noValue()) return result;
            result.options.verbose = true;
        } else if (arg == "--offscreen") {
            if (!noValue()) return result;
            offscreen = true;
        } else if (arg == "--script") {
            if (!takeValue(script)) return result;
        } else if (arg == "--data") {
            if (!takeValue(data)) return result;
        } else if (arg == "--storage") {
            if (!takeValue(storage)) return result;
        } else if (arg == "--timeout") {
            if (!takeValue(timeout)) return result;
        } else if (arg == "--window-size") {
            if (!takeValue(windowSize)) return result;
        } else if (arg.starts_with("-")) {
            result.error = "unknown option " + arg;
            return result;
        } else {
            result.error = "unexpected argument \"" + arg + "\" (a script is given with --script FILE)";
            return result;
        }
    }
    // Leaves before the defaults are worked out, so help and version work even where no storage
    // folder can be found.
    if (result.helpRequested || result.versionRequested) return result;

    if (headless && offscreen) {
        result.error = "--headless and --offscreen exclude each other";
        return result;
    }
    options.mode = headless ? DisplayMode::Headless : offscreen ? DisplayMode::Offscreen : DisplayMode::Window;

    // Without a window nobody can interact, so a run without a script listens on standard input.
    if (script)
        options.script = *script;
    else if (options.mode != DisplayMode::Window)
        options.script.assign(1, '-');

    options.dataFolder = data ? std::filesystem::path(*data) : defaultDataFolder;
    if (storage) {
        options.storageFolder = *storage;
    } else {
        options.storageFolder = defaultStorageFolder(environment);
        // Without this check the run would start with an empty storage path.
        if (options.storageFolder.empty()) {
            result.error = "no storage folder: HOME and XDG_DATA_HOME are unset; give one with --storage DIR";
            return result;
        }
    }
    // When the option is absent, the 2 seconds set in ProgramOptions stay.
    if (timeout) {
        auto seconds = parseScriptSeconds(*timeout);
        if (!seconds) {
            result.error = "--timeout needs a number of seconds (0 or more), not \"" + *timeout + "\"";
            return result;
        }
        options.timeoutSeconds = *seconds;
    }
    if (windowSize) {
        // Checked before the text is parsed, so a headless run gets this message even for a
        // malformed size.
        if (options.mode == DisplayMode::Headless) {
            result.error = "--window-size needs a window or --offscreen: a --headless run draws nothing";
            return result;
        }
        auto size = parseWindowSize(*windowSize);
        if (!size) {
            result.error = "--window-size needs WIDTHxHEIGHT in points, each " + std::to_string(kMinWindowSide) +
                           " to " + std::to_string(kMaxWindowSide) + ", not \"" + *windowSize + "\"";
            return result;
        }
        // Both sides are set together; 0 x 0 stays when no size is given.
        options.windowWidth = size->first;
        options.windowHeight = size->second;
    }
    return result;
}
