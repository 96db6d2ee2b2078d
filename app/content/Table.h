// A content table as shipped: the spreadsheet and worksheet names and the rows in spreadsheet
// order. The rows are held behind a shared pointer to a const array so that every holder (the
// global state, screens, lookups) shares one copy; a loaded table always has an array, possibly
// empty, so readers can iterate without a check.
#pragma once

#include <memory>
#include <string>
#include <vector>

template <class Row>
using Rows = std::shared_ptr<const std::vector<Row>>;

template <class Row>
Rows<Row> makeRows(std::vector<Row> rows) {
    return std::make_shared<const std::vector<Row>>(std::move(rows));
}

template <class Row>
struct Table {
    std::string SheetName;
    std::string WorksheetName;
    Rows<Row> dataArray = makeRows<Row>({});
};

// A shared handle to one row that keeps its whole table alive; no row is copied.
template <class Row>
std::shared_ptr<const Row> rowOf(const Rows<Row>& rows, std::size_t index) {
    return std::shared_ptr<const Row>(rows, &(*rows)[index]);
}
