// The shared walk of the study record lists: the rows of one per-language table that belong to
// a category and chapter, in table order, each turned into a record and appended.
#pragma once

#include <vector>

#include "app/content/Table.h"

template <class Record, class Row, class Convert>
void appendChapterRows(std::vector<Record>& out, const Rows<Row>& rows, int category, int chapter, Convert convert) {
    if (!rows) return;
    for (const Row& row : *rows)
        if (row.category == category && row.chapter == chapter) out.push_back(convert(row));
}
