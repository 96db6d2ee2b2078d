// Imports spreadsheet exports into a content folder: every "<Table>.csv" of a folder (one per
// worksheet, named after its table, header row = column names) becomes "Tables/<Table>.json",
// its cells typed by the table's row type. A file with any problem is not written, so a bad
// export never replaces good data halfway.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/content/ContentSet.h"
#include "app/content/TableProblem.h"

// Text-array cells list their items separated by this character; spaces around items are dropped.
inline constexpr char kCsvArraySeparator = '|';

struct ImportOptions {
    std::string sheetName;  // SheetName of the written tables; empty = the CSV folder's name
};

// Returns the names of the tables written. Problems name the CSV file, the data row (1-based,
// the header not counted, as in the written dataArray) and the column.
std::vector<std::string> ImportCsvFolder(const std::filesystem::path& csvFolder,
                                         const std::filesystem::path& dataFolder, ProblemSink& problems,
                                         const ImportOptions& options = {});

// One CSV text turned into the table file's JSON text; empty when there were problems.
std::string ImportCsvText(std::string_view csv, const TableSchema& schema, const std::string& fileLabel,
                          const std::string& sheetName, ProblemSink& problems);
