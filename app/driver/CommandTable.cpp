#include "app/driver/CommandTable.h"

#include "app/driver/ScriptValues.h"

namespace {

const std::vector<CommandSpec>& table() {
    using K = ArgKind;
    static const std::vector<CommandSpec> kTable{
        {"tap", "tap PATH", {K::Path}, 1},
        {"tap-text", "tap-text \"TEXT\"", {K::Text}, 1},
        {"back", "back", {}, 0},
        {"key", "key Return|KeypadEnter|Tab|Backspace", {K::KeyName}, 1},
        {"type", "type \"TEXT\"", {K::Text}, 1},
        {"choose", "choose PATH INDEX|\"TEXT\"", {K::Path, K::OptionChoice}, 2},
        {"drag", "drag PATH DX DY [SECONDS]", {K::Path, K::Offset, K::Offset, K::Seconds}, 3},
        {"wait", "wait SECONDS", {K::Seconds}, 1},
        {"frames", "frames N", {K::Count}, 1},
        {"expect-text", "expect-text PATH \"TEXT\"", {K::Path, K::Text}, 2},
        {"expect-active", "expect-active PATH true|false", {K::Path, K::Bool}, 2},
        {"expect-scene", "expect-scene NUMBER|NAME", {K::SceneRef}, 1},
        {"expect-exists", "expect-exists PATH", {K::Path}, 1},
        {"expect-missing", "expect-missing PATH", {K::Path}, 1},
        {"expect-opened", "expect-opened URL", {K::Text}, 1},
        {"dump", "dump [PATH]", {K::Path}, 0},
        {"screenshot", "screenshot FILE", {K::File}, 1},
        {"focus", "focus lost|gained", {K::Focus}, 1},
        {"set-time", "set-time \"YYYY-MM-DD HH:MM[:SS]\"", {K::DateTime}, 1},
        {"quit", "quit", {}, 0},
    };
    return kTable;
}

std::string quoted(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out.push_back('"');
    out.append(text);
    out.push_back('"');
    return out;
}

} // namespace

std::span<const CommandSpec> commandTable() { return table(); }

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
        if (text.find("//") != std::string::npos || text.back() == '/')
            return "node path " + quoted(text) + " has an empty name in it";
        return {};
    case ArgKind::Text:
        return {};
    case ArgKind::File:
        if (text.empty()) return "the file name is empty";
        return {};
    case ArgKind::Seconds:
        if (!parseScriptSeconds(text)) return quoted(text) + " is not a number of seconds (0 or more)";
        return {};
    case ArgKind::Offset:
        if (!parseScriptNumber(text)) return quoted(text) + " is not a number";
        return {};
    case ArgKind::Count:
        if (!parseScriptCount(text)) return quoted(text) + " is not a whole number (0 or more)";
        return {};
    case ArgKind::KeyName:
        if (!parseScriptKey(text))
            return "unknown key " + quoted(text) + " (use Return, KeypadEnter, Tab or Backspace)";
        return {};
    case ArgKind::Bool:
        if (!parseScriptBool(text)) return quoted(text) + " is not true or false";
        return {};
    case ArgKind::Focus:
        if (!parseScriptFocus(text)) return quoted(text) + " is not lost or gained";
        return {};
    case ArgKind::DateTime:
        if (!parseScriptDateTime(text))
            return quoted(text) + " is not a date-time \"YYYY-MM-DD HH:MM\" or \"YYYY-MM-DD HH:MM:SS\"";
        return {};
    case ArgKind::OptionChoice:
        if (!argument.quoted && !parseScriptCount(text))
            return quoted(text) + " is neither an option index nor a quoted option text";
        return {};
    case ArgKind::SceneRef:
        if (text.empty()) return "the scene name is empty";
        return {};
    }
    return {};
}
