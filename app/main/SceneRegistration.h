// The one place the program gets its scenes from: registers every numbered scene of the app with
// the engine before scene 0 is opened. The screens' layouts define it; until they do, a small
// placeholder start scene (PlaceholderScenes.cpp, a weak definition) stands in, so the program
// and its automation driver can be run and tested.
#pragma once

namespace engine {
class Engine;
}

void registerScenes(engine::Engine& engine);
