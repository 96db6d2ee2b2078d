// One command of a driver script as read from its line: the command word and its arguments, each
// remembering whether it was written in double quotes (so `choose Lang 2` picks option 2 while
// `choose Lang "2"` picks the option whose text is "2").
#pragma once

#include <string>
#include <vector>

struct ScriptArgument {
    std::string text;
    bool quoted = false;

    bool operator==(const ScriptArgument&) const = default;
};

struct ScriptCommand {
    int line = 0;      // 1-based line of the script
    std::string name;  // "tap", "expect-text", ...
    std::vector<ScriptArgument> args;
};
