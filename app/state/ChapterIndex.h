// A content table's rows and the same rows grouped by category and chapter, in table order, so
// that a screen takes its chapter's rows without walking the whole table.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "app/content/Table.h"

// Each row is held once, in its chapter's list; the whole table in its own order is put together
// again only when asked for.
template <class Row>
class ChapterIndex {
public:
    explicit ChapterIndex(const Rows<Row>& rows) {
        std::map<std::pair<int, int>, std::vector<Row>> grouped;
        order_.reserve(rows->size());
        for (const Row& row : *rows) {
            auto& chapterRows = grouped[{row.category, row.chapter}];
            order_.push_back({{row.category, row.chapter}, chapterRows.size()});
            chapterRows.push_back(row);
        }
        for (auto& [at, chapterRows] : grouped) chapters_.emplace(at, makeRows<Row>(std::move(chapterRows)));
    }
    // Every row in table order: a new list, for a screen without a current chapter.
    Rows<Row> all() const {
        std::vector<Row> out;
        out.reserve(order_.size());
        for (const auto& [at, index] : order_) out.push_back((*chapters_.at(at))[index]);
        return makeRows<Row>(std::move(out));
    }
    Rows<Row> chapter(int category, int chapter) const {
        const auto found = chapters_.find({category, chapter});
        return found == chapters_.end() ? empty_ : found->second;
    }

private:
    std::map<std::pair<int, int>, Rows<Row>> chapters_;
    std::vector<std::pair<std::pair<int, int>, std::size_t>> order_;  // each row's chapter and place in it
    Rows<Row> empty_ = makeRows<Row>({});
};

// The category and chapter of the current progress; none without one.
std::optional<std::pair<int, int>> CurrentChapter();
