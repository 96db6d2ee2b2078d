/*
 * Maps the command words of a driver script to ScriptDriver handlers and decides whether an
 * argument's text fits its kind. commandTable exposes the whole list and findCommand a single
 * entry of it. checkArgument mostly asks the parseScript functions whether they accept the text
 * and discards the parsed value. It sees one argument at a time, so comparing the number of
 * arguments with `required` and `args` is left to the caller.
 */
#include "app/driver/CommandTable.h"

#include "app/driver/ScriptValues.h"

namespace {

// The list is built on the first call and kept until the program ends, so the span and pointers
// handed out below stay valid between calls.
const std::vector<CommandSpec>& table() {
    using K = ArgKind;
    using D = ScriptDriver;
    // The number after the kinds says how many must be given: drag lists four kinds with 3
    // required, so SECONDS may be left out, and dump has 0 required, so it may stand alone.
    static const std::vector<CommandSpec> kTable{
        {"tap", "tap PATH", {K::Path}, 1, &D::tap},
        {"tap-text", "tap-text \"TEXT\"", {K::Text}, 1, &D::tapText},
        {"back", "back", {}, 0, &D::back},
        {"key",
         "key [Ctrl+|Alt+|Shift+]NAME (Return, Tab, Escape, Space, Up, Down, Left, Right, F1, 1-4, ?, /, Find, ...)",
         {K::KeyName},
         1,
         &D::key},
        {"type", "type \"TEXT\"", {K::Text}, 1, &D::type},
        {"choose", "choose PATH INDEX|\"TEXT\"", {K::Path, K::OptionChoice}, 2, &D::choose},
        {"drag", "drag PATH DX DY [SECONDS]", {K::Path, K::Offset, K::Offset, K::Seconds}, 3, &D::drag},
        {"wait", "wait SECONDS", {K::Seconds}, 1, &D::wait},
        {"frames", "frames N", {K::Count}, 1, &D::frames},
        {"wait-network", "wait-network", {}, 0, &D::waitNetwork},
        {"expect-text", "expect-text PATH \"TEXT\"", {K::Path, K::Text}, 2, &D::expectText},
        {"expect-active", "expect-active PATH true|false", {K::Path, K::Bool}, 2, &D::expectActive},
        {"expect-focus", "expect-focus PATH", {K::Path}, 1, &D::expectFocus},
        {"expect-picture", "expect-picture PATH RESOURCE", {K::Path, K::Text}, 2, &D::expectPicture},
        {"expect-scene", "expect-scene NUMBER|NAME", {K::SceneRef}, 1, &D::expectScene},
        {"expect-exists", "expect-exists PATH", {K::Path}, 1, &D::expectExists},
        {"expect-missing", "expect-missing PATH", {K::Path}, 1, &D::expectMissing},
        {"expect-opened", "expect-opened URL", {K::Text}, 1, &D::expectOpened},
        {"expect-playing", "expect-playing CLIP|none [SECONDS]", {K::Text, K::Seconds}, 1, &D::expectPlaying},
        {"expect-vibrated", "expect-vibrated COUNT", {K::Count}, 1, &D::expectVibrated},
        {"dump", "dump [PATH]", {K::Path}, 0, &D::dump},
        {"screenshot", "screenshot FILE", {K::File}, 1, &D::screenshot},
        {"focus", "focus lost|gained", {K::Focus}, 1, &D::focus},
        {"set-time", "set-time \"YYYY-MM-DD HH:MM[:SS]\"", {K::DateTime}, 1, &D::setTime},
        {"expect-scheduled",
         "expect-scheduled N [\"FIRST\" [\"LAST\"]]",
         {K::Count, K::DateTime, K::DateTime},
         1,
         &D::expectScheduled},
        {"expect-shown", "expect-shown N", {K::Count}, 1, &D::expectShown},
        {"camera-answer", "camera-answer PATH|none", {K::File}, 1, &D::cameraAnswer},
        {"gallery-answer", "gallery-answer PATH|none", {K::File}, 1, &D::galleryAnswer},
        {"microphone-answer", "microphone-answer PATH|none", {K::File}, 1, &D::microphoneAnswer},
        {"quit", "quit", {}, 0, &D::quit},
    };
    return kTable;
}

std::string inQuotes(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out.push_back('"');
    out.append(text);
    out.push_back('"');
    return out;
}

}  // namespace

std::span<const CommandSpec> commandTable() { return table(); }

// The match is exact and case-sensitive; an unknown word gives null, which the caller must check
// for.
const CommandSpec* findCommand(std::string_view name) {
    for (const auto& spec : table())
        if (spec.name == name) return &spec;
    return nullptr;
}

std::string checkArgument(ArgKind kind, const ScriptArgument& argument) {
    const std::string& text = argument.text;
    switch (kind) {
        case ArgKind::Path:
            if (text.empty() || text == "/") return "a node path must name a node";
            // One leading slash passes, as in "/BtnOk", while "Canvas//BtnOk" and "Canvas/" are
            // refused. back() needs the empty text to have been turned away first.
            if (text.find("//") != std::string::npos || text.back() == '/')
                return "node path " + inQuotes(text) + " has an empty name in it";
            return {};
        // Even an empty text fits, so expect-text can be given "".
        case ArgKind::Text: return {};
        case ArgKind::File:
            // The word none passes like any file name, so commands taking PATH|none need no kind
            // of their own. Whether the file exists is not checked.
            if (text.empty()) return "the file name is empty";
            return {};
        case ArgKind::Seconds:
            if (!parseScriptSeconds(text)) return inQuotes(text) + " is not a number of seconds (0 or more)";
            return {};
        case ArgKind::Offset:
            if (!parseScriptNumber(text)) return inQuotes(text) + " is not a number";
            return {};
        case ArgKind::Count:
            if (!parseScriptCount(text)) return inQuotes(text) + " is not a whole number (0 or more)";
            return {};
        case ArgKind::KeyName:
            if (!parseScriptKey(text))
                return "unknown key " + inQuotes(text) +
                       " (use Return, KeypadEnter, Tab, Backspace, Delete, Escape, Space, Up, Down, Left, Right, "
                       "Home, End, F1, F, Find, 1-4, / or ?, after Ctrl+, Alt+ or Shift+ as held)";
            return {};
        case ArgKind::Bool:
            if (!parseScriptBool(text)) return inQuotes(text) + " is not true or false";
            return {};
        case ArgKind::Focus:
            if (!parseScriptFocus(text)) return inQuotes(text) + " is not lost or gained";
            return {};
        case ArgKind::DateTime:
            if (!parseScriptDateTime(text))
                return inQuotes(text) + " is not a date-time \"YYYY-MM-DD HH:MM\" or \"YYYY-MM-DD HH:MM:SS\"";
            return {};
        case ArgKind::OptionChoice:
            // Quoting decides the meaning: a bare 3 is an index, a quoted "3" is an option's text,
            // and a bare word that is no whole number is refused.
            if (!argument.quoted && !parseScriptCount(text))
                return inQuotes(text) + " is neither an option index nor a quoted option text";
            return {};
        case ArgKind::SceneRef:
            // Numbers and names both pass; whether such a scene exists is not checked here.
            if (text.empty()) return "the scene name is empty";
            return {};
    }
    // Reached only by a value outside the enumeration, as each kind returns from its own case.
    return {};
}
