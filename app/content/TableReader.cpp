/*
 * Loads one JSON table through simdjson and feeds its cells to a RowSink, so nothing here depends
 * on the row type. readInto reads and parses the bytes, picks out the top-level members, then
 * walks the rows and matches each key to a column; CellReader converts the value by column type
 * and calls the sink. Problems are reported as errors, so a strict ProblemSink throws out of
 * readInto at the first one, while a collecting one lets reading go on. Successive calls share the
 * buffers in Parser, so one reader must not run two loads at once.
 */
#include "app/content/TableReader.h"

#include <simdjson.h>
#include <limits>

#include "engine/core/FileBytes.h"

namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;

std::string_view typeName(element_type type) {
    switch (type) {
        case element_type::ARRAY: return "array";
        case element_type::OBJECT: return "object";
        case element_type::INT64:
        case element_type::UINT64: return "integer";
        case element_type::DOUBLE: return "number";
        case element_type::STRING: return "string";
        case element_type::BOOL: return "boolean";
        case element_type::NULL_VALUE: return "null";
    }
    return "value";
}

// Reads the optional top-level name members; null or absent leaves the default empty text.
void readName(element value, std::string& out, const std::string& file, std::string_view member,
              ProblemSink& problems) {
    if (value.is_null()) return;
    std::string_view text;
    // simdjson's get returns an error code, so a true condition means the value is not a string.
    // The array and object checks below read the same way.
    if (value.get_string().get(text)) {
        problems.report({file, 0, std::string(member), "expected text, found " + std::string(typeName(value.type()))});
        return;
    }
    out.assign(text);
}

// Holds references to the file name and the problem sink, so it must not outlive the readInto call
// that made it. A refused cell is reported and not passed to the sink, which leaves the column at
// its default.
class CellReader {
public:
    CellReader(const std::string& file, ProblemSink& problems) : file_(file), problems_(problems) {}

    void cell(element value, std::size_t row, const ColumnInfo& column, std::size_t index, RowSink& sink) {
        // A null cell is an empty one: the column keeps its default (0 or the empty text).
        if (value.is_null()) return;
        switch (column.type) {
            case ColumnType::Int: {
                std::int64_t number = 0;
                // The type is tested first, so 3.0, which simdjson holds as a double, is a
                // mismatch and is not rounded to an int.
                if (value.type() == element_type::INT64 && !value.get_int64().get(number)) {
                    // Compared as 64-bit before the cast: 2147483648 is refused here instead of
                    // wrapping to a negative int.
                    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
                        wrong(row, column, "int out of the 32-bit range: " + std::to_string(number));
                        return;
                    }
                    sink.setInt(index, static_cast<int>(number));
                    return;
                }
                // simdjson uses this type only for integers above the signed 64-bit maximum, so
                // the value cannot fit an int.
                if (value.type() == element_type::UINT64) {
                    wrong(row, column, "int out of the 32-bit range");
                    return;
                }
                mismatch(row, column, value);
                return;
            }
            case ColumnType::Text: {
                std::string_view text;
                if (value.get_string().get(text)) {
                    mismatch(row, column, value);
                    return;
                }
                // The view points into the parser's memory and lasts only until the next parse, so
                // a sink has to copy it.
                sink.setText(index, text);
                return;
            }
            case ColumnType::TextArray: {
                simdjson::dom::array items;
                if (value.get_array().get(items)) {
                    mismatch(row, column, value);
                    return;
                }
                // Filled completely before the sink sees it: one bad item drops the whole cell,
                // not just the items after it.
                std::vector<std::string> out;
                out.reserve(items.size());
                for (element item : items) {
                    std::string_view text;
                    if (item.is_null()) {
                        // A null item still takes its place, so ["a", null, "b"] gives three texts
                        // and "b" stays at index 2.
                        out.emplace_back();
                    } else if (item.get_string().get(text)) {
                        wrong(row, column, "expected text items, found " + std::string(typeName(item.type())));
                        return;
                    } else {
                        out.emplace_back(text);
                    }
                }
                sink.setArray(index, std::move(out));
                return;
            }
        }
    }

private:
    void mismatch(std::size_t row, const ColumnInfo& column, element value) {
        wrong(row, column,
              "expected " + std::string(toString(column.type)) + ", found " + std::string(typeName(value.type())));
    }
    void wrong(std::size_t row, const ColumnInfo& column, std::string message) {
        problems_.report({file_, row, std::string(column.name), std::move(message)});
    }

    const std::string& file_;
    ProblemSink& problems_;
};

}  // namespace

// Defined here so that the header needs no simdjson. The dom parser owns the parsed document, and
// the elements read from it become invalid at the next parse.
struct TableReader::Parser {
    simdjson::dom::parser dom;
    std::string text;  // the file's bytes, with the parser's padding after them
};

TableReader::TableReader() : parser_(std::make_unique<Parser>()) {}
// Has to stand after Parser's definition, because unique_ptr needs the complete type to delete it.
TableReader::~TableReader() = default;

std::filesystem::path tableFile(const std::filesystem::path& dataFolder, std::string_view tableName) {
    return dataFolder / "Tables" / (std::string(tableName) + ".json");
}

void TableReader::readInto(const std::filesystem::path& path, std::span<const ColumnInfo> columns,
                           std::string& sheetName, std::string& worksheetName, RowSink& sink, ProblemSink& problems) {
    const std::string file = path.string();
    std::string& text = parser_->text;
    if (const engine::FileRead read = engine::readFileBytes(path, kMaxTableBytes, text, simdjson::SIMDJSON_PADDING);
        !read.ok()) {
        problems.report({file,
                         0,
                         {},
                         read.status == engine::FileReadStatus::Missing ? std::string("cannot read the file")
                                                                        : "the file " + read.reason(kMaxTableBytes)});
        return;
    }
    element root;
    // The buffer holds the padding the parser reads past the end, so it is parsed in place.
    if (auto error = parser_->dom.parse(text.data(), text.size(), false).get(root)) {
        problems.report({file, 0, {}, std::string("not JSON: ") + simdjson::error_message(error)});
        return;
    }
    simdjson::dom::object object;
    if (root.get_object().get(object)) {
        problems.report({file, 0, {}, "expected a table object, found " + std::string(typeName(root.type()))});
        return;
    }

    // Only remembered here and read after the loop, so the members may come in any order. If
    // dataArray occurs twice, the last one counts.
    element rowsValue;
    bool haveRows = false;
    for (auto [key, value] : object) {
        if (key == "SheetName") {
            readName(value, sheetName, file, key, problems);
        } else if (key == "WorksheetName") {
            readName(value, worksheetName, file, key, problems);
        } else if (key == "dataArray") {
            rowsValue = value;
            haveRows = true;
        } else {
            problems.report({file, 0, std::string(key), "unknown table member"});
        }
    }
    if (!haveRows || rowsValue.is_null()) return;  // a table without rows: empty array

    simdjson::dom::array rows;
    if (rowsValue.get_array().get(rows)) {
        problems.report(
            {file, 0, "dataArray", "expected an array of rows, found " + std::string(typeName(rowsValue.type()))});
        return;
    }

    CellReader cells(file, problems);
    sink.reserve(rows.size());
    std::vector<bool> seen(columns.size());
    std::size_t rowNumber = 0;
    for (element rowValue : rows) {
        ++rowNumber;
        // Added before the row's shape is checked, so a row that is not an object still leaves a
        // default row and file row n stays at index n - 1.
        sink.addRow();
        simdjson::dom::object row;
        if (rowValue.get_object().get(row)) {
            problems.report(
                {file, rowNumber, {}, "expected a row object, found " + std::string(typeName(rowValue.type()))});
            continue;
        }
        std::fill(seen.begin(), seen.end(), false);
        // Columns are stored in schema order, so the next expected column is tried first.
        std::size_t next = 0;
        for (auto [key, value] : row) {
            // columns.size() stands for "not found".
            std::size_t index = columns.size();
            if (next < columns.size() && columns[next].name == key) {
                index = next;
            } else {
                for (std::size_t i = 0; i < columns.size(); ++i)
                    if (columns[i].name == key) {
                        index = i;
                        break;
                    }
            }
            if (index == columns.size()) {
                problems.report({file, rowNumber, std::string(key), "unknown column"});
                continue;
            }
            // The first value stays; a repeated one is reported and not read.
            if (seen[index]) {
                problems.report({file, rowNumber, std::string(key), "column given twice"});
                continue;
            }
            // Set before the cell is read, so a null or mistyped cell counts as present and is not
            // reported as missing too.
            seen[index] = true;
            // Resumes after the match, even an out-of-order one. With columns a, b, c and keys b,
            // c, a: b is searched for, c is matched directly, and a is searched for again because
            // next is then 3, past the end.
            next = index + 1;
            cells.cell(value, rowNumber, columns[index], index, sink);
        }
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (!seen[i]) problems.report({file, rowNumber, std::string(columns[i].name), "missing column"});
    }
}
