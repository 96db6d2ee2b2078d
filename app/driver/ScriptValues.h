// The typed values that driver script arguments carry (seconds, offsets, counts, key names,
// true/false, focus states, local date-times, scene references), read from their text. The parser
// checks arguments with these and the driver reads them again when it runs the command, so both
// agree on what a valid argument is.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/Input.h"

// A non-negative, finite number of seconds ("0.5", "2", "1e-1").
std::optional<double> parseScriptSeconds(std::string_view text);
// Any finite number, for drag offsets in canvas units ("-300", "12.5").
std::optional<double> parseScriptNumber(std::string_view text);
// A non-negative whole number, for frame counts and option indexes.
std::optional<int> parseScriptCount(std::string_view text);
// A key press with the modifiers held.
struct ScriptKey {
    engine::Key key = engine::Key::Return;
    std::uint8_t modifiers = engine::ModNone;
};
// A key by its name ("Return", "Tab", "Escape", "Space", "F1", "1", "?", ...), optionally after
// modifiers joined by "+": "Shift+Tab", "Ctrl+F". "?" is Shift+Slash, "Escape" the back key.
std::optional<ScriptKey> parseScriptKey(std::string_view text);
// The name a script writes for it ("Shift+Tab").
std::string scriptKeyName(const ScriptKey& key);
// "true" or "false".
std::optional<bool> parseScriptBool(std::string_view text);
// "gained" → true, "lost" → false.
std::optional<bool> parseScriptFocus(std::string_view text);

struct ScriptDateTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    bool operator==(const ScriptDateTime&) const = default;
};
// "YYYY-MM-DD HH:MM" or "YYYY-MM-DD HH:MM:SS", a real calendar date (leap years included).
std::optional<ScriptDateTime> parseScriptDateTime(std::string_view text);

// A scene by number ("3") or by name ("Start").
using ScriptSceneRef = std::variant<int, std::string>;
ScriptSceneRef parseScriptSceneRef(std::string_view text);
