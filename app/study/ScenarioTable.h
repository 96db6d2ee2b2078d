// The dialogue rows of the content folder, read once per run, indexed by category and chapter and
// shared by every dialogue screen built after: a chapter's dialogue opened again does not read
// the table again, and no screen walks the whole table.
#pragma once

#include "app/content/ScenarioData.h"
#include "app/content/Table.h"

namespace engine {
class Engine;
}

// The rows of Tables/Scenario.json of the current progress's category and chapter (all of them
// without a current chapter); none when it cannot be read (logged once).
Rows<ScenarioData> ScenarioChapterRows(engine::Engine& engine);
