/*
 * Turns one line of script text into a checked command, an error message or nothing for a blank or
 * comment line. Bytes are checked as UTF-8 first, then cut into words, and the first word is
 * looked up in the command table, whose entry decides how many arguments may follow and how each
 * is checked. The first problem found ends the work on that line. No state is kept between lines,
 * so callers must pass the right line number.
 */
#include "app/driver/ScriptParser.h"

#include "app/driver/CommandTable.h"

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t'; }

// Scripts are written in editors that may save Korean texts in another encoding; saying so at
// the line beats a text that never matches.
bool isValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        // Without the unsigned cast, bytes from 0x80 up could be negative where char is signed and
        // would pass as ASCII.
        auto c = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            extra = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            extra = 3;
            cp = c & 0x07;
        } else {
            // A continuation byte with no lead before it, or a byte from 0xF8 up.
            return false;
        }
        if (i + extra >= text.size()) return false;  // cut off at the end of the line
        for (std::size_t k = 1; k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: EA B0 80 starts as 0x0A, becomes 0x2B0, then
            // 0xAC00.
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not text.
        if ((extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) ||
            (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
            return false;
        i += extra + 1;
    }
    return true;
}

std::string argumentCount(std::size_t n) { return std::to_string(n) + (n == 1 ? " argument" : " arguments"); }

std::string commandList() {
    std::string list;
    for (const auto& spec : commandTable()) {
        if (!list.empty()) list += ", ";
        list += spec.name;
    }
    return list;
}

}  // namespace

SplitResult splitScriptWords(std::string_view line) {
    SplitResult result;
    if (!isValidUtf8(line)) {
        result.error = "the line is not valid UTF-8 text (save the script as UTF-8)";
        return result;
    }
    std::size_t i = 0;
    while (i < line.size()) {
        if (isSpace(line[i])) {
            ++i;
            continue;
        }
        // Reached only between words, so "a#b" stays one word while "a #b" ends after "a".
        if (line[i] == '#') break;  // a comment runs to the end of the line
        ScriptArgument word;
        if (line[i] == '"') {
            word.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i];
                if (c == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                if (c == '\\') {
                    // The bounds test comes first, so a backslash at the very end of the line is
                    // reported as an unknown escape. Outside quotes a backslash is an ordinary
                    // character.
                    if (i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                        word.text += line[i + 1];
                        i += 2;
                        continue;
                    }
                    result.error = "unknown escape in a quoted text (only \\\" and \\\\ are escapes)";
                    return result;
                }
                word.text += c;
                ++i;
            }
            if (!closed) {
                result.error = "unterminated quote: a quoted text needs its closing \"";
                return result;
            }
            if (i < line.size() && !isSpace(line[i])) {
                result.error = "a closing quote must be followed by a space or the end of the line";
                return result;
            }
        } else {
            while (i < line.size() && !isSpace(line[i])) {
                if (line[i] == '"') {
                    result.error = "a quote inside a word: put the whole text in double quotes";
                    return result;
                }
                word.text += line[i++];
            }
        }
        // An empty pair of quotes still gives a word, with empty text, and counts as an argument.
        result.words.push_back(std::move(word));
    }
    return result;
}

ScriptLine parseScriptLine(std::string_view line, int lineNumber) {
    ScriptLine result;
    // isSpace does not accept a carriage return, so one left by CRLF line ends would stick to the
    // last word or trip the check after a closing quote.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // A byte order mark is valid UTF-8 and would otherwise become part of the first word.
    if (lineNumber == 1 && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);

    SplitResult split = splitScriptWords(line);
    // Taken before the error check because words read before a fault are kept: an unterminated
    // quote after "tap" still reports "tap". The name stays empty if the first word itself is
    // faulty.
    if (!split.words.empty()) result.commandName = split.words.front().text;
    if (!split.error.empty()) {
        result.error = split.error;
        return result;
    }
    if (split.words.empty()) return result;

    const CommandSpec* spec = findCommand(result.commandName);
    if (!spec) {
        result.error = "unknown command \"" + result.commandName + "\" (commands: " + commandList() + ")";
        return result;
    }
    std::size_t given = split.words.size() - 1;
    if (given < spec->required || given > spec->args.size()) {
        // With one required argument out of two possible, the text reads "takes 1 to 2 arguments".
        std::string expected = spec->required == spec->args.size()
                                   ? argumentCount(spec->required)
                                   : std::to_string(spec->required) + " to " + argumentCount(spec->args.size());
        result.error = std::string(spec->name) + " takes " + expected + ", got " + std::to_string(given) +
                       " (usage: " + std::string(spec->usage) + ")";
        return result;
    }
    ScriptCommand command;
    command.line = lineNumber;
    command.name = result.commandName;
    // The count check above keeps k inside spec->args. Arguments match by position, so only
    // trailing ones can be left out.
    for (std::size_t k = 0; k < given; ++k) {
        const ScriptArgument& argument = split.words[k + 1];
        if (std::string problem = checkArgument(spec->args[k], argument); !problem.empty()) {
            result.error = std::string(spec->name) + ": " + problem + " (usage: " + std::string(spec->usage) + ")";
            return result;
        }
        command.args.push_back(argument);
    }
    // Set only once every check has passed, so a result never holds both a command and an error.
    result.command = std::move(command);
    return result;
}
