/*
 * Turns CSV exports into JSON table files. ImportCsvFolder collects the .csv files of a folder,
 * finds each one's schema by the file's stem and hands the text to ImportCsvText, which maps the
 * header to columns, converts the cells and returns the finished JSON. An empty result means the
 * table is refused: nothing is written for it, and the remaining files still get their turn.
 * Problems from all steps go into one shared ProblemSink, and a text counts as good only if the
 * sink's error count did not grow.
 */
#include "app/content/ContentImport.h"

#include <charconv>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/content/Csv.h"
#include "app/content/TableReader.h"

namespace {

// The result is a view into the caller's characters, so it must not outlive them. Line breaks,
// which a quoted CSV field may hold, are not stripped.
std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// The whole text must be one number that fits an int: "12x" and "1.5" stop early, 2147483648 is
// out of range, and each gives nullopt.
std::optional<int> parseInt32(std::string_view text) {
    // from_chars takes a minus sign but no plus sign, so "+5" has to become "5" first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A blank cell is an empty list, but empty items between separators are kept: "a | b|" gives "a",
// "b" and "".
std::vector<std::string> splitItems(std::string_view cell) {
    std::vector<std::string> items;
    if (trim(cell).empty()) return items;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = cell.find(kCsvArraySeparator, start);
        items.emplace_back(
            trim(cell.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start)));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return items;
}

// Writes next to the target and renames at the end, so a write that fails midway leaves the
// existing file as it was.
bool writeFileAtomically(const std::filesystem::path& file, const std::string& text) {
    std::error_code ec;
    // The error is not tested here: if the folder is missing, opening the temporary file fails
    // below and returns false.
    std::filesystem::create_directories(file.parent_path(), ec);
    const std::filesystem::path temporary = file.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << text;
        // Flushed by hand because an error while the destructor closes the file would go
        // unnoticed. The block ends before the rename so that the file is closed by then.
        if (!out.flush()) return false;
    }
    std::filesystem::rename(temporary, file, ec);
    return !ec;
}

}  // namespace

std::string ImportCsvText(std::string_view csv, const TableSchema& schema, const std::string& fileLabel,
                          const std::string& sheetName, ProblemSink& problems) {
    // The sink may already hold problems of earlier files, so this text is judged by the growth of
    // the count, not by its value.
    const std::size_t before = problems.errorCount();
    const CsvDocument doc = parseCsv(csv);
    if (doc.error) {
        problems.report({fileLabel, 0, {}, "line " + std::to_string(doc.error->line) + ": " + doc.error->message});
        return {};
    }
    if (doc.records.empty()) {
        problems.report({fileLabel, 0, {}, "no header row"});
        return {};
    }

    // Header: which CSV field holds which column.
    const std::vector<std::string>& header = doc.records.front().fields;
    // Index of the CSV field for each schema column, -1 while not found. The header may list
    // columns in any order: for schema columns key, kor and the header "kor,key" this becomes {1,
    // 0}.
    std::vector<int> fieldOfColumn(schema.columns.size(), -1);
    for (std::size_t f = 0; f < header.size(); ++f) {
        const std::string_view name = trim(header[f]);
        std::size_t c = 0;
        while (c < schema.columns.size() && schema.columns[c].name != name) ++c;
        if (c == schema.columns.size()) {
            problems.report({fileLabel, 0, std::string(name), "unknown column in the header"});
        } else if (fieldOfColumn[c] >= 0) {
            problems.report({fileLabel, 0, std::string(name), "column given twice in the header"});
        } else {
            fieldOfColumn[c] = static_cast<int>(f);
        }
    }
    for (std::size_t c = 0; c < schema.columns.size(); ++c)
        if (fieldOfColumn[c] < 0)
            problems.report({fileLabel, 0, std::string(schema.columns[c].name), "missing column"});
    // Leaving only now lets one run report all header problems. Past this point no entry is -1,
    // which the cell lookup below relies on.
    if (problems.errorCount() != before) return {};

    std::string rowsText;
    // Record 0 is the header, so r is already the 1-based data row that problems carry.
    for (std::size_t r = 1; r < doc.records.size(); ++r) {
        const CsvRecord& record = doc.records[r];
        // Field indexes come from the header, so a shorter record would be read out of bounds. The
        // row is skipped, but later rows are still checked.
        if (record.fields.size() != header.size()) {
            problems.report({fileLabel,
                             r,
                             {},
                             "has " + std::to_string(record.fields.size()) + " fields, the header " +
                                 std::to_string(header.size()) + " (line " + std::to_string(record.line) + ")"});
            continue;
        }
        // ordered_json keeps insertion order, so keys follow the schema whatever the order in the
        // CSV; plain json would sort them by name.
        nlohmann::ordered_json row = nlohmann::ordered_json::object();
        for (std::size_t c = 0; c < schema.columns.size(); ++c) {
            const ColumnInfo& column = schema.columns[c];
            const std::string& cell = record.fields[static_cast<std::size_t>(fieldOfColumn[c])];
            switch (column.type) {
                case ColumnType::Int: {
                    const std::string_view text = trim(cell);
                    // A blank int cell means 0 and is not a problem.
                    if (text.empty()) {
                        row[std::string(column.name)] = 0;
                    } else if (auto value = parseInt32(text)) {
                        row[std::string(column.name)] = *value;
                    } else {
                        problems.report(
                            {fileLabel, r, std::string(column.name), "expected int, found \"" + cell + "\""});
                    }
                    break;
                }
                // Text is stored with its outer spaces, unlike ints and list items.
                case ColumnType::Text: row[std::string(column.name)] = cell; break;
                case ColumnType::TextArray: row[std::string(column.name)] = splitItems(cell); break;
            }
        }
        try {
            // The separator goes before the row, so no comma trails the last one. If dump then
            // throws on invalid UTF-8, the unfinished text is discarded by the error count test
            // after the loop.
            rowsText += rowsText.empty() ? "\n    " : ",\n    ";
            rowsText += row.dump(-1, ' ', false);
        } catch (const nlohmann::json::exception&) { problems.report({fileLabel, r, {}, "text is not valid UTF-8"}); }
    }
    if (problems.errorCount() != before) return {};

    // The outer object is joined by hand to get one compact row per line; the names still pass
    // through dump so that they are quoted and escaped.
    std::string out = "{\n  \"SheetName\": " + nlohmann::json(sheetName).dump(-1, ' ', false) +
                      ",\n  \"WorksheetName\": " + nlohmann::json(schema.name).dump() + ",\n  \"dataArray\": [";
    out += rowsText;
    out += rowsText.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

std::vector<std::string> ImportCsvFolder(const std::filesystem::path& csvFolder,
                                         const std::filesystem::path& dataFolder, ProblemSink& problems,
                                         const ImportOptions& options) {
    std::vector<std::string> written;
    std::error_code ec;
    if (!std::filesystem::is_directory(csvFolder, ec)) {
        problems.report({csvFolder.string(), 0, {}, "not a folder"});
        return written;
    }
    std::string sheetName = options.sheetName;
    // For "exports/" or "." the normalised path ends in a separator and its filename is empty, so
    // the step below takes the name from the parent path.
    if (sheetName.empty()) sheetName = std::filesystem::absolute(csvFolder).lexically_normal().filename().string();
    if (sheetName.empty())
        sheetName = std::filesystem::absolute(csvFolder).lexically_normal().parent_path().filename().string();

    std::map<std::string, std::filesystem::path> files;  // sorted, so runs are reproducible
    for (const auto& entry : std::filesystem::directory_iterator(csvFolder, ec)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".csv") continue;
        files.emplace(entry.path().stem().string(), entry.path());
    }
    for (const auto& [name, path] : files) {
        const TableSchema* schema = findTableSchema(name);
        if (!schema) {
            problems.report({path.string(), 0, {}, "no table is named " + name});
            continue;
        }
        std::ifstream in(path, std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        // Tests the file stream, not the buffer: copying an empty file sets the fail bit on the
        // buffer only, so such a file goes on and is reported as having no header row.
        if (!in) {
            problems.report({path.string(), 0, {}, "cannot read the file"});
            continue;
        }
        const std::string json = ImportCsvText(buffer.str(), *schema, path.string(), sheetName, problems);
        // A successful import has at least the outer object, so empty text can only mean problems
        // that are already reported.
        if (json.empty()) continue;
        const auto target = tableFile(dataFolder, name);
        if (!writeFileAtomically(target, json)) {
            problems.report({target.string(), 0, {}, "cannot write the file"});
            continue;
        }
        written.push_back(name);
    }
    return written;
}
