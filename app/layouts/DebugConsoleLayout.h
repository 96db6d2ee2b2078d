// The developer console's scene: the header, a notice that it is a developer tool that replaces
// the progress, the category and chapter buttons (made by DebugController from the tables), the
// jumps into the study screens and the record buttons. Registered only when the program is
// started with --debug-console.
#pragma once

namespace engine {
class Engine;
}

// Not a LOCATION: the console is no place a learner's progress can point to.
inline constexpr int kDebugConsoleScene = 20;
inline constexpr const char* kDebugConsoleSceneName = "DebugConsole";

void buildDebugConsoleScene(engine::Engine& engine);
void registerDebugConsoleScene(engine::Engine& engine);
