// Reads driver script lines: splits a line into words (double quotes keep spaces and '#', with \"
// and \\ as escapes), skips blank lines and '#' comments, and checks the command word, the number
// of arguments and the form of each argument against the command table, so that a mistyped script
// stops with a message naming its line before anything runs for that line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/driver/ScriptCommand.h"

struct ScriptLine {
    // Set for a line that holds a valid command; empty for a blank or comment line and on error.
    std::optional<ScriptCommand> command;
    // Non-empty when the line is not a valid command; says what is wrong and how it should look.
    std::string error;
    // The first word of the line even when the line is invalid, for the error report.
    std::string commandName;

    bool isBlank() const { return !command && error.empty(); }
};

// Splits one line into words; returns an error text instead when a quote is unterminated, a
// quoted word runs into another character, or the line is not valid UTF-8.
struct SplitResult {
    std::vector<ScriptArgument> words;
    std::string error;
};
SplitResult splitScriptWords(std::string_view line);

// Parses and checks one line of a script (lineNumber is 1-based and copied into the command).
ScriptLine parseScriptLine(std::string_view line, int lineNumber);
