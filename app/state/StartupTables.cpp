#include "app/state/StartupTables.h"

#include <algorithm>

#include "app/content/ContentCheck.h"
#include "app/content/ContentSet.h"
#include "app/content/TableReader.h"
#include "app/state/GlobalState.h"

StartupTables LoadStartupTables(const std::filesystem::path& dataFolder) {
    TableReader reader;
    StartupTables tables;
    tables.categoryData = readTable<CategoriesData>(reader, dataFolder);
    tables.chapterData = readTable<ChaptersData>(reader, dataFolder);
    tables.locationData = readTable<LocationsData>(reader, dataFolder);
    tables.studySceneData = readTable<StudySceneData>(reader, dataFolder);
    tables.guiTextData = readTable<GUITextData>(reader, dataFolder);
    return tables;
}

std::vector<TableProblem> CheckStartupContent(const StartupTables& tables, const std::filesystem::path& dataFolder) {
    std::vector<TableProblem> problems;
    ProblemSink sink(problems);
    ContentSet set = LoadContentSet(dataFolder, sink);
    // The start-up tables are the ones the start was given, which are the ones it uses.
    std::erase_if(problems, [&](const TableProblem& p) {
        for (std::string_view table : {"Categories", "Chapters", "Locations", "StudyScene", "GUIText"})
            if (p.file == tableFile(dataFolder, table).string()) return true;
        return false;
    });
    set.categories = tables.categoryData;
    set.chapters = tables.chapterData;
    set.locations = tables.locationData;
    set.studyScenes = tables.studySceneData;
    set.guiTexts = tables.guiTextData;
    CheckOptions options;
    options.resources = ResourceCheck::Off;
    options.writingRules = false;
    CheckContentSet(set, dataFolder, options, problems);
    std::erase_if(problems, [](const TableProblem& p) { return p.severity != ProblemSeverity::Error; });
    // Named inside the content folder ("Tables/Chapters.json"), as a reader of the message knows it.
    for (TableProblem& p : problems) {
        const std::filesystem::path relative = std::filesystem::path(p.file).lexically_relative(dataFolder);
        if (!relative.empty() && *relative.begin() != "..") p.file = relative.string();
    }
    return problems;
}

void InstallStartupTables(const StartupTables& tables) {
    GlobalState::gCategoryData = tables.categoryData.dataArray;
    GlobalState::gChapterData = tables.chapterData.dataArray;
    GlobalState::gLocationData = tables.locationData.dataArray;
    GlobalState::gStudySceneData = tables.studySceneData.dataArray;
    GlobalState::gGUITextData = tables.guiTextData.dataArray;
    GlobalState::SetLocationDictionary(tables.locationData.dataArray);
    GlobalState::SetStudyList(tables.locationData.dataArray);
    GlobalState::SetNpcAndPlayerImageNameCollection(tables.chapterData.dataArray);
}
