// Spreadsheet exports in CSV (RFC 4180): comma-separated fields, records ended by CRLF or LF,
// fields in double quotes may hold commas, quotes (doubled) and line breaks. A UTF-8 byte order
// mark at the start is skipped. Written files use CRLF and quote only where needed.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct CsvRecord {
    std::size_t line = 0;  // line of the file where the record starts, 1-based
    std::vector<std::string> fields;
};

struct CsvParseError {
    std::size_t line = 0;
    std::string message;
};

struct CsvDocument {
    std::vector<CsvRecord> records;
    std::optional<CsvParseError> error;  // parsing stops at the first malformed record
};

CsvDocument parseCsv(std::string_view text);

std::string writeCsv(const std::vector<std::vector<std::string>>& records);
