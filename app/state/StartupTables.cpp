/*
 * Loads the five start tables, checks the content set around them and puts their rows into
 * GlobalState. The tables LoadStartupTables returns are passed on by the caller to the check and
 * to the install; the check returns its findings and installs nothing. A check without errors
 * leaves a fingerprint line in a small file in the storage folder, and a later check that computes
 * the same line returns at once. With no bound store or no fingerprint, the full check runs.
 */
#include "app/state/StartupTables.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <string>
#include <system_error>

#include "app/content/ContentCheck.h"
#include "app/content/ContentSet.h"
#include "app/content/TableReader.h"
#include "app/state/GlobalState.h"
#include "app/state/RecordStore.h"

namespace {

constexpr const char* kCheckedFile = "content_checked";

// Every table file's name, size and time and the running program's, folded into one number; empty
// when a part cannot be read (the check then runs).
std::string contentFingerprint(const std::filesystem::path& dataFolder) {
    // One error code serves all the calls below and is overwritten by the next one, so it has to
    // be tested after each step.
    std::error_code ec;
    std::map<std::string, std::string> parts;
    const auto note = [&](const std::string& name, const std::filesystem::path& file) {
        const auto size = std::filesystem::file_size(file, ec);
        if (ec) return false;
        const auto time = std::filesystem::last_write_time(file, ec);
        if (ec) return false;
        parts[name] = std::to_string(size) + ":" + std::to_string(time.time_since_epoch().count());
        return true;
    };
    // A failed read_symlink gives an empty path; file_size then fails on it, so the failure still
    // ends in an empty fingerprint. The control byte in front keeps this key apart from ordinary
    // table file names.
    if (!note("\x01program", std::filesystem::read_symlink("/proc/self/exe", ec)) || ec) return {};
    // Directory order is unspecified; the sorted map makes the number the same on each run. If the
    // folder cannot be opened the loop has no turns, and the test after it catches the error.
    for (const auto& entry : std::filesystem::directory_iterator(dataFolder / "Tables", ec))
        if (!note(entry.path().filename().string(), entry.path())) return {};
    if (ec) return {};
    // Unsigned arithmetic wraps, which is wanted here. The "=" and ";" mark where a name and its
    // part end, so that moving a character from one to the other changes the bytes hashed.
    std::uint64_t hash = 1469598103934665603ull;
    for (const auto& [name, part] : parts)
        for (const char c : name + "=" + part + ";") hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    // The count includes the program's entry: 20 table files give "21-" and the hash.
    return std::to_string(parts.size()) + "-" + std::to_string(hash);
}

std::filesystem::path checkedFile() {
    // Beside the log, not among the records: a first start writes no record before the profile.
    return RecordStore::isBound() ? RecordStore::bound().storageFolder() / kCheckedFile : std::filesystem::path();
}

// A missing file leaves `stored` empty. Without the test for an empty fingerprint, that would
// compare equal and pass unread content as checked.
bool checkedBefore(const std::string& fingerprint) {
    const std::filesystem::path file = checkedFile();
    if (fingerprint.empty() || file.empty()) return false;
    std::string stored;
    std::getline(std::ifstream(file), stored);
    return stored == fingerprint;
}

// Written only when it changed: a start on known content writes nothing.
void rememberChecked(const std::string& fingerprint) {
    const std::filesystem::path file = checkedFile();
    if (fingerprint.empty() || file.empty()) return;
    std::error_code ec;
    // Failures here and in the write below are ignored: a missing or half-written line does not
    // match, and the next start checks again.
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream(file, std::ios::trunc) << fingerprint << '\n';
}

}  // namespace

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
    // Taken before the tables are read, so a file changed during the check no longer matches at
    // the next start. It describes the files, not `tables`, which must therefore come from the
    // same folder.
    const std::string fingerprint = contentFingerprint(dataFolder);
    if (checkedBefore(fingerprint)) return {};
    std::vector<TableProblem> problems;
    ProblemSink sink(problems);
    // This reads the five start tables a second time. Problems from that reading are dropped next,
    // before CheckContentSet runs, because its findings on the same files must stay.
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
    // Lesser findings go before the test for emptiness below, so content with warnings alone is
    // remembered as checked too.
    std::erase_if(problems, [](const TableProblem& p) { return p.severity != ProblemSeverity::Error; });
    // Named inside the content folder ("Tables/Chapters.json"), as a reader of the message knows it.
    for (TableProblem& p : problems) {
        // The result is empty when no relative path can be formed, and begins with ".." for a file
        // outside the folder; in both cases the name stays as it was.
        const std::filesystem::path relative = std::filesystem::path(p.file).lexically_relative(dataFolder);
        if (!relative.empty() && *relative.begin() != "..") p.file = relative.string();
    }
    if (problems.empty()) rememberChecked(fingerprint);
    return problems;
}

// Rows are set before the maps are built: an exception from one of the last three calls leaves the
// new rows in place.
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
