// The dialogue rows of the content folder, read once per run and shared by every dialogue screen
// built after: a chapter's dialogue opened again does not read the table again.
#pragma once

#include "app/content/ScenarioData.h"
#include "app/content/Table.h"

namespace engine {
class Engine;
}

// The rows of Tables/Scenario.json; none when it cannot be read (logged once).
Rows<ScenarioData> ScenarioTableRows(engine::Engine& engine);
