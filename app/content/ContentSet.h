// Every table of a content set, by type, and the one list of them that the content tool walks:
// importing, loading and checking all go through `forEachTableType`, so a new table is added in
// one place.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/content/CatalogData.h"
#include "app/content/CategoriesData.h"
#include "app/content/ChaptersData.h"
#include "app/content/CulturePeekTableData.h"
#include "app/content/ExerciseTableData.h"
#include "app/content/GUITextData.h"
#include "app/content/GrammarSoundData.h"
#include "app/content/GrammarTableData.h"
#include "app/content/IntroduceData.h"
#include "app/content/LanguageTables.h"
#include "app/content/LocationsData.h"
#include "app/content/ScenarioData.h"
#include "app/content/StudySceneData.h"
#include "app/content/Table.h"
#include "app/content/TableProblem.h"
#include "app/content/WordSoundData.h"
#include "app/content/WordTableData.h"

// Calls `f.template operator()<Row>()` once for the row type of every table of the content set.
template <class F>
void forEachTableType(F&& f) {
    using L = TableLanguage;
    f.template operator()<CategoriesData>();
    f.template operator()<ChaptersData>();
    f.template operator()<LocationsData>();
    f.template operator()<StudySceneData>();
    f.template operator()<GUITextData>();
    f.template operator()<IntroduceData>();
    f.template operator()<ScenarioData>();
    f.template operator()<WordSoundData>();
    f.template operator()<GrammarSoundData>();
    f.template operator()<Word_USAData>();
    f.template operator()<Word_CHNData>();
    f.template operator()<Word_IDNData>();
    f.template operator()<Word_RUSData>();
    f.template operator()<Word_VNMData>();
    f.template operator()<Grammar_USAData>();
    f.template operator()<Grammar_CHNData>();
    f.template operator()<Grammar_IDNData>();
    f.template operator()<Grammar_RUSData>();
    f.template operator()<Grammar_VNMData>();
    f.template operator()<ExerciseTableRow<L::KOR>>();
    f.template operator()<ExerciseTableRow<L::USA>>();
    f.template operator()<ExerciseTableRow<L::CHN>>();
    f.template operator()<ExerciseTableRow<L::IDN>>();
    f.template operator()<ExerciseTableRow<L::RUS>>();
    f.template operator()<ExerciseTableRow<L::VNM>>();
    f.template operator()<CulturePeekTableRow<L::KOR>>();
    f.template operator()<CulturePeekTableRow<L::USA>>();
    f.template operator()<CulturePeekTableRow<L::CHN>>();
    f.template operator()<CulturePeekTableRow<L::IDN>>();
    f.template operator()<CulturePeekTableRow<L::RUS>>();
    f.template operator()<CulturePeekTableRow<L::VNM>>();
    f.template operator()<MenusData>();
    f.template operator()<TypesData>();
    f.template operator()<ChapterTravelData>();
    f.template operator()<ChapterEntertainmentData>();
    f.template operator()<ChapterCosmeticsData>();
    f.template operator()<ChapterElectronicData>();
    f.template operator()<ChapterTradeData>();
    f.template operator()<ChapterHospitalData>();
}

struct TableSchema {
    std::string name;
    std::vector<ColumnInfo> columns;
};

// The name and columns of every table, in the order above.
const std::vector<TableSchema>& allTableSchemas();
const TableSchema* findTableSchema(std::string_view name);

// A whole content set, loaded table by table; a table that could not be read is empty.
struct ContentSet {
    Table<CategoriesData> categories;
    Table<ChaptersData> chapters;
    Table<LocationsData> locations;
    Table<StudySceneData> studyScenes;
    Table<GUITextData> guiTexts;
    Table<IntroduceData> introduce;
    Table<ScenarioData> scenario;
    Table<WordSoundData> wordSounds;
    Table<GrammarSoundData> grammarSounds;
    WordTables words;
    GrammarTables grammar;
    ExerciseTables exercises;
    CulturePeekTables culturePeeks;
    Table<MenusData> menus;
    Table<TypesData> types;
    Table<ChapterTravelData> chapterTravel;
    Table<ChapterEntertainmentData> chapterEntertainment;
    Table<ChapterCosmeticsData> chapterCosmetics;
    Table<ChapterElectronicData> chapterElectronic;
    Table<ChapterTradeData> chapterTrade;
    Table<ChapterHospitalData> chapterHospital;
};

// Reads every table of `dataFolder`, reporting each problem (a missing file included).
ContentSet LoadContentSet(const std::filesystem::path& dataFolder, ProblemSink& problems);
