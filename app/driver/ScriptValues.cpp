/*
 * Reads script arguments by strict whole-string matching: nothing is trimmed, and text that does
 * not fit gives nullopt. Numbers go through two helpers on std::from_chars, which ignores the
 * locale. Key and modifier names come from two tables that serve both reading and writing, so a
 * new key is added in one place. A scene reference is the one value that cannot fail. No state is
 * kept between calls.
 */
#include "app/driver/ScriptValues.h"

#include <array>
#include <charconv>
#include <cmath>
#include <utility>

namespace {

// from_chars accepts neither a leading '+' nor spaces, which suits a script: one spelling only.
std::optional<double> parseDouble(std::string_view text) {
    if (text.empty()) return std::nullopt;
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "1.5s" stops before the end and "1e999" is out of range; "inf" and "nan" are spellings
    // from_chars accepts, so isfinite has to refuse them.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int> parseDigits(std::string_view text) {
    if (text.empty()) return std::nullopt;
    // from_chars would take a minus sign for an int, so "-1" is refused here; "007" passes as 7.
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // With digits only, what can still fail is a number too large for int.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Keep the size equal to the rows: a spare entry would have an empty name, which empty text would
// match.
constexpr std::array<std::pair<engine::Key, std::string_view>, 22> kKeyNames{{
    {engine::Key::Escape, "Escape"}, {engine::Key::Back, "Back"},
    {engine::Key::Return, "Return"}, {engine::Key::KeypadEnter, "KeypadEnter"},
    {engine::Key::Tab, "Tab"},       {engine::Key::Backspace, "Backspace"},
    {engine::Key::Delete, "Delete"}, {engine::Key::Left, "Left"},
    {engine::Key::Right, "Right"},   {engine::Key::Home, "Home"},
    {engine::Key::End, "End"},       {engine::Key::Up, "Up"},
    {engine::Key::Down, "Down"},     {engine::Key::Space, "Space"},
    {engine::Key::F1, "F1"},         {engine::Key::Slash, "Slash"},
    {engine::Key::Digit1, "1"},      {engine::Key::Digit2, "2"},
    {engine::Key::Digit3, "3"},      {engine::Key::Digit4, "4"},
    {engine::Key::F, "F"},           {engine::Key::Find, "Find"},
}};

// The order here is the order of writing: "Shift+Ctrl+F" is read, but written back as
// "Ctrl+Shift+F".
constexpr std::array<std::pair<std::uint8_t, std::string_view>, 3> kModifierNames{{
    {engine::ModCtrl, "Ctrl"},
    {engine::ModAlt, "Alt"},
    {engine::ModShift, "Shift"},
}};

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must already be 1 to 12, since it indexes the table. 1900 gives February 28 days,
    // 2000 gives 29.
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// Exactly `width` digits at `pos`.
std::optional<int> fixedDigits(std::string_view text, std::size_t pos, std::size_t width) {
    if (pos + width > text.size()) return std::nullopt;
    return parseDigits(text.substr(pos, width));
}

}  // namespace

std::optional<double> parseScriptSeconds(std::string_view text) {
    auto value = parseDouble(text);
    if (!value || *value < 0) return std::nullopt;
    return value;
}

std::optional<double> parseScriptNumber(std::string_view text) { return parseDouble(text); }

std::optional<int> parseScriptCount(std::string_view text) { return parseDigits(text); }

std::optional<ScriptKey> parseScriptKey(std::string_view text) {
    ScriptKey result;
    // Every part before the last "+" is a modifier; a lone "+" is no key name.
    for (std::size_t plus = text.find('+'); plus != std::string_view::npos && plus + 1 < text.size();
         plus = text.find('+')) {
        const std::string_view part = text.substr(0, plus);
        bool known = false;
        // A modifier already set does not count as known, so "Shift+Shift+Tab" is refused.
        for (const auto& [bit, name] : kModifierNames)
            if (name == part && !(result.modifiers & bit)) {
                result.modifiers |= bit;
                known = true;
            }
        if (!known) return std::nullopt;
        text.remove_prefix(plus + 1);
    }
    if (text == "?" || text == "/") {
        result.key = engine::Key::Slash;
        // The bit is added to those already read, so "Ctrl+?" becomes Ctrl+Shift+Slash.
        if (text == "?") result.modifiers |= engine::ModShift;
        return result;
    }
    for (const auto& [key, name] : kKeyNames)
        if (name == text) {
            result.key = key;
            return result;
        }
    return std::nullopt;
}

std::string scriptKeyName(const ScriptKey& key) {
    std::string name;
    for (const auto& [bit, modifier] : kModifierNames)
        if (key.modifiers & bit) name.append(modifier).append("+");
    for (const auto& [k, keyName] : kKeyNames)
        if (k == key.key) return name.append(keyName);
    return name.append("?");
}

std::optional<bool> parseScriptBool(std::string_view text) {
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

std::optional<bool> parseScriptFocus(std::string_view text) {
    if (text == "gained") return true;
    if (text == "lost") return false;
    return std::nullopt;
}

std::optional<ScriptDateTime> parseScriptDateTime(std::string_view text) {
    // YYYY-MM-DD HH:MM[:SS]
    if (text.size() != 16 && text.size() != 19) return std::nullopt;
    // The length check above keeps these fixed positions inside the text.
    if (text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':') return std::nullopt;
    if (text.size() == 19 && text[16] != ':') return std::nullopt;
    auto year = fixedDigits(text, 0, 4);
    auto month = fixedDigits(text, 5, 2);
    auto day = fixedDigits(text, 8, 2);
    auto hour = fixedDigits(text, 11, 2);
    auto minute = fixedDigits(text, 14, 2);
    std::optional<int> second = text.size() == 19 ? fixedDigits(text, 17, 2) : std::optional<int>(0);
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    if (*year < 1 || *month < 1 || *month > 12) return std::nullopt;
    // Must follow the month check, because daysInMonth does not test its index. "2024-02-29"
    // passes, "2023-02-29" does not.
    if (*day < 1 || *day > daysInMonth(*year, *month)) return std::nullopt;
    // No lower bounds are needed: fixedDigits cannot give a negative number.
    if (*hour > 23 || *minute > 59 || *second > 59) return std::nullopt;
    return ScriptDateTime{*year, *month, *day, *hour, *minute, *second};
}

ScriptSceneRef parseScriptSceneRef(std::string_view text) {
    // "3" becomes the number 3; text such as "-1", or digits too large for int, stays a name.
    if (auto number = parseDigits(text)) return *number;
    return std::string(text);
}
