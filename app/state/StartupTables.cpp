/*
 * Reads the start-up tables into one bundle, and in a second step copies their rows into
 * GlobalState. Loading fills only the returned bundle, so nothing becomes current until it is
 * installed.
 */
#include "app/state/StartupTables.h"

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

void InstallStartupTables(const StartupTables& tables) {
    GlobalState::gCategoryData = tables.categoryData.dataArray;
    GlobalState::gChapterData = tables.chapterData.dataArray;
    GlobalState::gLocationData = tables.locationData.dataArray;
    GlobalState::gStudySceneData = tables.studySceneData.dataArray;
    GlobalState::gGUITextData = tables.guiTextData.dataArray;
    // Location rows serve three uses: the plain global, the dictionary and the study list. The
    // setters run after the plain globals are assigned, so the new rows are already in place when
    // they are called.
    GlobalState::SetLocationDictionary(tables.locationData.dataArray);
    GlobalState::SetStudyList(tables.locationData.dataArray);
    GlobalState::SetNpcAndPlayerImageNameCollection(tables.chapterData.dataArray);
}
