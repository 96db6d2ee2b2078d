// The five tables the start screen puts into the global state, loaded together from a content
// folder with one reader, and the step that installs them and builds the derived maps.
#pragma once

#include <filesystem>
#include <vector>

#include "app/content/CategoriesData.h"
#include "app/content/ChaptersData.h"
#include "app/content/GUITextData.h"
#include "app/content/LocationsData.h"
#include "app/content/StudySceneData.h"
#include "app/content/Table.h"
#include "app/content/TableProblem.h"

struct StartupTables {
    Table<CategoriesData> categoryData;
    Table<ChaptersData> chapterData;
    Table<LocationsData> locationData;
    Table<StudySceneData> studySceneData;
    Table<GUITextData> guiTextData;
};

// Throws TableError (file, row, column) on the first problem.
StartupTables LoadStartupTables(const std::filesystem::path& dataFolder);

// What the content tool's check finds wrong with the content set a start runs on: these five
// tables, and every other table as the screens will read it from `dataFolder`. Only errors, in the
// check's order; pictures and sounds are not looked for (a missing one leaves its element empty
// or silent, which a start can live with).
//
// A check that found nothing is remembered in the bound storage folder with the content's
// fingerprint (every table file's name, size and time, and the program file's): a later start on
// the same content with the same program finds nothing without reading every table again.
std::vector<TableProblem> CheckStartupContent(const StartupTables& tables, const std::filesystem::path& dataFolder);

// Sets the content rows of GlobalState (shared, not copied) and builds the location dictionary,
// the study list and the picture name maps. Throws std::invalid_argument when the rows break
// the invariants the maps need (a location named twice, a repeated study order, a chapter twice,
// a category's chapters not contiguous).
void InstallStartupTables(const StartupTables& tables);
