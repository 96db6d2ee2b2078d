// Running a helper program of the desktop (a file chooser, xdg-user-dir) without a shell: the
// arguments go to the program as they are, so no file name or title can turn into a command.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace engine::desktop {

struct ProgramResult {
    int exitCode = -1;   // -1: it could not be started or did not end normally
    std::string output;  // what it wrote on standard output
};

// Looks `argv[0]` up in PATH, runs it with standard input and error on /dev/null, and waits.
ProgramResult runProgram(const std::vector<std::string>& argv);

// The program's full path when it is installed (in PATH), else none.
std::optional<std::string> findProgram(const std::string& name);

}  // namespace engine::desktop
