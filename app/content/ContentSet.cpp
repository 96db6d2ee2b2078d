/*
 * Builds the schema list and loads whole content sets, both by passing a generic lambda to
 * forEachTableType, which runs it once per row type. LoadContentSet reads each file into a
 * Table<Row> and files it by type: rows bound to a language go through store into the per-language
 * groups, the others into the member chosen by slotOf. These choices are made at compile time, so
 * loading compares no table names.
 */
#include "app/content/ContentSet.h"

#include "app/content/TableReader.h"

// Built on the first call and not changed afterwards, so the pointers that findTableSchema hands
// out stay valid.
const std::vector<TableSchema>& allTableSchemas() {
    static const std::vector<TableSchema> schemas = [] {
        std::vector<TableSchema> out;
        forEachTableType([&]<class Row>() { out.push_back({RowSchema<Row>::table(), columnInfos<Row>()}); });
        return out;
    }();
    return schemas;
}

const TableSchema* findTableSchema(std::string_view name) {
    for (const TableSchema& schema : allTableSchemas())
        if (schema.name == name) return &schema;
    return nullptr;
}

namespace {

// The last branch has no test, yet a row type without a branch cannot slip into it:
// chapterHospital does not bind to a different Table<Row>&, so the build fails.
template <class Row>
Table<Row>& slotOf(ContentSet& set) {
    if constexpr (std::is_same_v<Row, CategoriesData>)
        return set.categories;
    else if constexpr (std::is_same_v<Row, ChaptersData>)
        return set.chapters;
    else if constexpr (std::is_same_v<Row, LocationsData>)
        return set.locations;
    else if constexpr (std::is_same_v<Row, StudySceneData>)
        return set.studyScenes;
    else if constexpr (std::is_same_v<Row, GUITextData>)
        return set.guiTexts;
    else if constexpr (std::is_same_v<Row, IntroduceData>)
        return set.introduce;
    else if constexpr (std::is_same_v<Row, ScenarioData>)
        return set.scenario;
    else if constexpr (std::is_same_v<Row, WordSoundData>)
        return set.wordSounds;
    else if constexpr (std::is_same_v<Row, GrammarSoundData>)
        return set.grammarSounds;
    else if constexpr (std::is_same_v<Row, MenusData>)
        return set.menus;
    else if constexpr (std::is_same_v<Row, TypesData>)
        return set.types;
    else if constexpr (std::is_same_v<Row, ChapterTravelData>)
        return set.chapterTravel;
    else if constexpr (std::is_same_v<Row, ChapterEntertainmentData>)
        return set.chapterEntertainment;
    else if constexpr (std::is_same_v<Row, ChapterCosmeticsData>)
        return set.chapterCosmetics;
    else if constexpr (std::is_same_v<Row, ChapterElectronicData>)
        return set.chapterElectronic;
    else if constexpr (std::is_same_v<Row, ChapterTradeData>)
        return set.chapterTrade;
    else
        return set.chapterHospital;
}

// True for the row templates that take a TableLanguage, whatever the language; LoadContentSet uses
// it to choose between store and slotOf.
template <class T>
struct LanguageKind : std::false_type {};
template <TableLanguage L>
struct LanguageKind<WordTableRow<L>> : std::true_type {};
template <TableLanguage L>
struct LanguageKind<GrammarTableRow<L>> : std::true_type {};
template <TableLanguage L>
struct LanguageKind<ExerciseTableRow<L>> : std::true_type {};
template <TableLanguage L>
struct LanguageKind<CulturePeekTableRow<L>> : std::true_type {};

// Row::language gives back the template argument, so Row can be compared with each template. For
// Exercise_RUSData L is RUS, the ExerciseTableRow<L> test matches, and the rows go to
// set.exercises under RUS.
template <class Row>
void store(ContentSet& set, Table<Row> table) {
    constexpr TableLanguage L = Row::language;
    if constexpr (std::is_same_v<Row, WordTableRow<L>>)
        set.words.set<L>(table.dataArray);
    else if constexpr (std::is_same_v<Row, GrammarTableRow<L>>)
        set.grammar.set<L>(table.dataArray);
    else if constexpr (std::is_same_v<Row, ExerciseTableRow<L>>)
        set.exercises.set<L>(table.dataArray);
    else
        set.culturePeeks.set<L>(table.dataArray);
}

}  // namespace

ContentSet LoadContentSet(const std::filesystem::path& dataFolder, ProblemSink& problems) {
    ContentSet set;
    TableReader reader;
    // Each table is stored without testing whether it was read well, so callers learn of failures
    // only from the sink.
    forEachTableType([&]<class Row>() {
        Table<Row> table = reader.read<Row>(tableFile(dataFolder, RowSchema<Row>::table()), problems);
        // Has to be if constexpr: store needs Row::language, which rows such as GUITextData lack,
        // so the branch not taken must not be compiled.
        if constexpr (LanguageKind<Row>::value)
            store(set, std::move(table));
        else
            slotOf<Row>(set) = std::move(table);
    });
    return set;
}
