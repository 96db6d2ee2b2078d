// The driver's command table: every command word with its usage line, the kind of each argument
// and the driver's handler. The parser checks lines against it, the driver runs the handler it
// names and the documentation lists the same usages, so a new command is one entry here.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/driver/ScriptCommand.h"
#include "app/driver/ScriptDriver.h"

enum class ArgKind {
    Path,          // a node path: "Canvas/Wrap/BtnOk", or "/BtnOk" to search the whole tree
    Text,          // any text; quote it when it has spaces
    Seconds,       // a non-negative number
    Offset,        // any number
    Count,         // a non-negative whole number
    KeyName,       // Return, KeypadEnter, Tab, Backspace, ...
    Bool,          // true | false
    Focus,         // lost | gained
    DateTime,      // "YYYY-MM-DD HH:MM[:SS]"
    OptionChoice,  // a bare index, or a quoted option text
    SceneRef,      // a scene number or name
    File,          // a file path
};

struct CommandSpec {
    std::string_view name;
    std::string_view usage;     // "tap PATH"
    std::vector<ArgKind> args;  // in order
    std::size_t required = 0;   // the first `required` args must be given, the rest are optional
    ScriptDriver::Outcome (ScriptDriver::*handler)(const ScriptCommand&) = nullptr;
};

std::span<const CommandSpec> commandTable();
const CommandSpec* findCommand(std::string_view name);

// Empty when the argument fits its kind; otherwise what is wrong with it.
std::string checkArgument(ArgKind kind, const ScriptArgument& argument);
