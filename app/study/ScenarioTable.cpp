/*
 * Loads the dialogue table on first use into a service kept by the engine, and picks the current
 * chapter's rows from its index on every call.
 */
#include "app/study/ScenarioTable.h"

#include <string>

#include "app/content/TableProblem.h"
#include "app/content/TableReader.h"
#include "app/state/ChapterIndex.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace {

class ScenarioTableService : public engine::Service {
public:
    ChapterIndex<ScenarioData> rows{makeRows<ScenarioData>({})};
};

const ChapterIndex<ScenarioData>& scenarioTable(engine::Engine& engine) {
    if (auto* loaded = engine.findService<ScenarioTableService>()) return loaded->rows;
    // The service is added before the file is read. When reading throws a TableError, its empty
    // index stays registered, so later calls find it and return no rows without another attempt or
    // log entry.
    auto& service = engine.addService<ScenarioTableService>();
    const auto file = engine.resources().dataFolder() / "Tables" / "Scenario.json";
    try {
        TableReader reader;
        service.rows = ChapterIndex<ScenarioData>(reader.read<ScenarioData>(file).dataArray);
    } catch (const TableError& e) {
        engine::Log::error(std::string("ScenarioScene: the dialogue table cannot be read: ") + e.what());
    }
    return service.rows;
}

}  // namespace

Rows<ScenarioData> ScenarioChapterRows(engine::Engine& engine) {
    const auto chapter = CurrentChapter();
    const auto& table = scenarioTable(engine);
    return chapter ? table.chapter(chapter->first, chapter->second) : table.all();
}
