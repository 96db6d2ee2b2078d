// Reads content tables from their data files: one JSON object per table with `SheetName`,
// `WorksheetName` and `dataArray`, each row an object with exactly the row type's columns. The
// reader checks every column's presence and type and names file, row and column on a problem;
// a missing or null `dataArray` reads as an empty array. One reader can load many tables and
// reuses its parse buffers, which keeps start-up cheap.
#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "app/content/Column.h"
#include "app/content/Table.h"
#include "app/content/TableProblem.h"

// Receives the cells of one table as they are read; column numbers index the column list.
class RowSink {
public:
    virtual ~RowSink() = default;
    virtual void reserve(std::size_t rows) = 0;
    virtual void addRow() = 0;
    virtual void setInt(std::size_t column, int value) = 0;
    virtual void setText(std::size_t column, std::string_view value) = 0;
    virtual void setArray(std::size_t column, std::vector<std::string> value) = 0;
};

class TableReader {
public:
    // Largest table file read: far above the largest shipped table (a few hundred kilobytes).
    static constexpr std::size_t kMaxTableBytes = 16u << 20;

    TableReader();
    ~TableReader();
    TableReader(const TableReader&) = delete;
    TableReader& operator=(const TableReader&) = delete;

    // Throws TableError on the first problem.
    template <class Row>
    Table<Row> read(const std::filesystem::path& file) {
        ProblemSink strict;
        return read<Row>(file, strict);
    }

    // Reports every problem to `problems` and returns what could be read (a bad cell keeps the
    // column's default; a file that cannot be read gives an empty table).
    template <class Row>
    Table<Row> read(const std::filesystem::path& file, ProblemSink& problems);

    // The type-independent part: parses `file` and hands the cells to `sink`.
    void readInto(const std::filesystem::path& file, std::span<const ColumnInfo> columns, std::string& sheetName,
                  std::string& worksheetName, RowSink& sink, ProblemSink& problems);

private:
    struct Parser;
    std::unique_ptr<Parser> parser_;
};

template <class Row>
class TypedRowSink final : public RowSink {
public:
    std::vector<Row> rows;

    void reserve(std::size_t n) override { rows.reserve(n); }
    void addRow() override { rows.emplace_back(); }
    void setInt(std::size_t column, int value) override {
        rows.back().*(RowSchema<Row>::columns[column].intField) = value;
    }
    void setText(std::size_t column, std::string_view value) override {
        (rows.back().*(RowSchema<Row>::columns[column].textField)).assign(value);
    }
    void setArray(std::size_t column, std::vector<std::string> value) override {
        rows.back().*(RowSchema<Row>::columns[column].arrayField) = std::move(value);
    }
};

template <class Row>
Table<Row> TableReader::read(const std::filesystem::path& file, ProblemSink& problems) {
    static const std::vector<ColumnInfo> columns = columnInfos<Row>();
    Table<Row> table;
    TypedRowSink<Row> sink;
    readInto(file, columns, table.SheetName, table.WorksheetName, sink, problems);
    table.dataArray = makeRows(std::move(sink.rows));
    return table;
}

// The data file of a table inside a content folder: <folder>/Tables/<name>.json.
std::filesystem::path tableFile(const std::filesystem::path& dataFolder, std::string_view tableName);

template <class Row>
Table<Row> readTable(TableReader& reader, const std::filesystem::path& dataFolder) {
    return reader.read<Row>(tableFile(dataFolder, RowSchema<Row>::table()));
}
