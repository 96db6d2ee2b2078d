// The placeholders the sliding navigator shows while the next screen slides in and loads: grey
// skeletons of a list, a tile grid or an empty screen, each with or without the screen background
// ("Prefabs/Loader/<LOADERENUM member>"), plus the scenario introduction ("Prefabs/ScenarioIntroduce")
// and a single list item ("Prefabs/Item").
#pragma once

#include "app/navigation/NavigationLoaderKind.h"

namespace engine {
class Node;
}

// Fills the template root with the placeholder of `kind`.
void buildLoaderLayout(engine::Node& root, NavigationLoaderKind::LOADERENUM kind);
