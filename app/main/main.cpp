// vkbusiness: the app, in a window, offscreen or headless, optionally driven by a script.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/main/AppRun.h"
#include "app/main/ProgramOptions.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    ProgramOptionsResult parsed =
        parseProgramOptions(args, VK_DEFAULT_DATA_DIR, [](const char* name) { return std::getenv(name); });
    if (parsed.helpRequested) {
        std::cout << programUsage();
        return 0;
    }
    if (!parsed.error.empty()) {
        std::cerr << "vkbusiness: " << parsed.error << "\n\n" << programUsage();
        return 2;
    }
    return runApp(parsed.options);
}
