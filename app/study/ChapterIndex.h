// A content table's rows and the same rows grouped by category and chapter, in table order, so
// that a screen takes its chapter's rows without walking the whole table.
#pragma once

#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "app/content/Table.h"

template <class Row>
class ChapterIndex {
public:
    explicit ChapterIndex(Rows<Row> rows) : all_(std::move(rows)) {
        std::map<std::pair<int, int>, std::vector<Row>> grouped;
        for (const Row& row : *all_) grouped[{row.category, row.chapter}].push_back(row);
        for (auto& [at, chapterRows] : grouped) chapters_.emplace(at, makeRows<Row>(std::move(chapterRows)));
    }
    const Rows<Row>& all() const { return all_; }
    Rows<Row> chapter(int category, int chapter) const {
        const auto found = chapters_.find({category, chapter});
        return found == chapters_.end() ? empty_ : found->second;
    }

private:
    Rows<Row> all_;
    std::map<std::pair<int, int>, Rows<Row>> chapters_;
    Rows<Row> empty_ = makeRows<Row>({});
};

// The category and chapter of the current progress; none without one.
std::optional<std::pair<int, int>> CurrentChapter();
