// Placeholder until the screen's own builder lands.
#include "app/layouts/Scenes.h"

#include "engine/core/Engine.h"

void buildStudyPlaceholderScene(engine::Engine& /*engine*/, LOCATION /*step*/) {}
