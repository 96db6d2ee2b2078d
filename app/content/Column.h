// How a content row type describes its columns: name, kind and the member that holds the value,
// in stored order. The table reader, the CSV importer and the content check all work from these
// lists, so a row type is declared once and every tool agrees on it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class ColumnType : std::uint8_t { Int, Text, TextArray };

std::string_view toString(ColumnType type);

template <class Row>
struct Column {
    std::string_view name;
    ColumnType type;
    int Row::*intField = nullptr;
    std::string Row::*textField = nullptr;
    std::vector<std::string> Row::*arrayField = nullptr;

    constexpr Column(std::string_view n, int Row::*field) : name(n), type(ColumnType::Int), intField(field) {}
    constexpr Column(std::string_view n, std::string Row::*field) : name(n), type(ColumnType::Text), textField(field) {}
    constexpr Column(std::string_view n, std::vector<std::string> Row::*field)
        : name(n), type(ColumnType::TextArray), arrayField(field) {}
};

// Specialised next to each row type: `table()` names the table (and its data file), `columns`
// lists the columns in stored order.
template <class Row>
struct RowSchema;

// A column list without the member pointers, for code that handles any table.
struct ColumnInfo {
    std::string_view name;
    ColumnType type;
};

template <class Row>
std::vector<ColumnInfo> columnInfos() {
    std::vector<ColumnInfo> out;
    for (const auto& c : RowSchema<Row>::columns) out.push_back({c.name, c.type});
    return out;
}
