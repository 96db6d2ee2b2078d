/*
 * Reads the learner's table and the fallback table of one kind into a `LanguageTables`. `loadPair`
 * creates the reader shared by both reads, `loadLanguage` turns the runtime language into a
 * template argument, and `loadOne` reads the rows and stores them in that language's slot. Slots
 * of the other languages keep their default value.
 */
#include "app/content/LanguageTables.h"

#include "app/content/TableReader.h"
#include "engine/core/Log.h"

namespace {

template <template <TableLanguage> class RowT, TableLanguage L>
void loadOne(LanguageTables<RowT>& tables, TableReader& reader, const std::filesystem::path& folder) {
    try {
        // The slot is set only after `readTable` has returned, so a throw leaves it at its
        // default.
        tables.template set<L>(readTable<RowT<L>>(reader, folder).dataArray);
    } catch (const TableError& error) {
        // Caught per table, so a failed read of the chosen language still lets the fallback load.
        // Exceptions other than TableError reach the caller.
        engine::Log::error(std::string("콘텐츠 테이블을 읽을 수 없어요: ") + error.what());
    }
}

template <template <TableLanguage> class RowT>
void loadLanguage(LanguageTables<RowT>& tables, TableReader& reader, const std::filesystem::path& folder,
                  TableLanguage language) {
    // The language is a template parameter of the row type, so each value needs its own
    // instantiation. A value outside the six loads nothing.
    switch (language) {
        case TableLanguage::KOR: loadOne<RowT, TableLanguage::KOR>(tables, reader, folder); break;
        case TableLanguage::USA: loadOne<RowT, TableLanguage::USA>(tables, reader, folder); break;
        case TableLanguage::CHN: loadOne<RowT, TableLanguage::CHN>(tables, reader, folder); break;
        case TableLanguage::IDN: loadOne<RowT, TableLanguage::IDN>(tables, reader, folder); break;
        case TableLanguage::RUS: loadOne<RowT, TableLanguage::RUS>(tables, reader, folder); break;
        case TableLanguage::VNM: loadOne<RowT, TableLanguage::VNM>(tables, reader, folder); break;
    }
}

template <template <TableLanguage> class RowT>
LanguageTables<RowT> loadPair(const std::filesystem::path& folder, TableLanguage chosen, TableLanguage fallback) {
    LanguageTables<RowT> tables;
    TableReader reader;
    loadLanguage(tables, reader, folder, chosen);
    // When both languages are the same, one read fills the only slot needed.
    if (fallback != chosen) loadLanguage(tables, reader, folder, fallback);
    return tables;
}

}  // namespace

WordTables LoadWordTables(const std::filesystem::path& dataFolder, LANGCODE lang) {
    return loadPair<WordTableRow>(dataFolder, wordTableFor(lang), kWordFallback);
}

GrammarTables LoadGrammarTables(const std::filesystem::path& dataFolder, LANGCODE lang) {
    // Grammar shares the language choice and fallback of the word tables; culture below shares
    // those of the exercises.
    return loadPair<GrammarTableRow>(dataFolder, wordTableFor(lang), kWordFallback);
}

ExerciseTables LoadExerciseTables(const std::filesystem::path& dataFolder, LANGCODE lang) {
    return loadPair<ExerciseTableRow>(dataFolder, exerciseTableFor(lang), kExerciseFallback);
}

CulturePeekTables LoadCulturePeekTables(const std::filesystem::path& dataFolder, LANGCODE lang) {
    return loadPair<CulturePeekTableRow>(dataFolder, exerciseTableFor(lang), kExerciseFallback);
}
