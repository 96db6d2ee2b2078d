// The tables of one per-language kind (words, grammar, exercises or culture), one slot per
// language suffix, and the way a study screen turns them into its record list: the learner's
// table first and, when that gave nothing for the chapter, the kind's fallback table. The record
// lists themselves read the current progress and live with it (app/state).
#pragma once

#include <filesystem>
#include <tuple>

#include "app/content/CulturePeekTableData.h"
#include "app/content/ExerciseTableData.h"
#include "app/content/GrammarTableData.h"
#include "app/content/Table.h"
#include "app/content/TableLanguage.h"
#include "app/content/WordTableData.h"

template <template <TableLanguage> class RowT>
class LanguageTables {
public:
    template <TableLanguage L>
    const Rows<RowT<L>>& get() const {
        return std::get<static_cast<std::size_t>(L)>(tables_);
    }
    template <TableLanguage L>
    void set(Rows<RowT<L>> rows) {
        std::get<static_cast<std::size_t>(L)>(tables_) = std::move(rows);
    }

    // Calls `f` with the rows (possibly null) of every language, in TableLanguage order.
    template <class F>
    void forEach(F&& f) const {
        std::apply([&](const auto&... rows) { (f(rows), ...); }, tables_);
    }

    // Calls `f` with the rows (possibly null) of `language`.
    template <class F>
    void visit(TableLanguage language, F&& f) const {
        switch (language) {
            case TableLanguage::KOR: f(get<TableLanguage::KOR>()); break;
            case TableLanguage::USA: f(get<TableLanguage::USA>()); break;
            case TableLanguage::CHN: f(get<TableLanguage::CHN>()); break;
            case TableLanguage::IDN: f(get<TableLanguage::IDN>()); break;
            case TableLanguage::RUS: f(get<TableLanguage::RUS>()); break;
            case TableLanguage::VNM: f(get<TableLanguage::VNM>()); break;
        }
    }

private:
    // Indexed by the TableLanguage value.
    std::tuple<Rows<RowT<TableLanguage::KOR>>, Rows<RowT<TableLanguage::USA>>, Rows<RowT<TableLanguage::CHN>>,
               Rows<RowT<TableLanguage::IDN>>, Rows<RowT<TableLanguage::RUS>>, Rows<RowT<TableLanguage::VNM>>>
        tables_;
};

using WordTables = LanguageTables<WordTableRow>;
using GrammarTables = LanguageTables<GrammarTableRow>;
using ExerciseTables = LanguageTables<ExerciseTableRow>;
using CulturePeekTables = LanguageTables<CulturePeekTableRow>;

// A fresh list filled from `chosen`, then from `fallback` if it is still empty.
template <class Holder, template <TableLanguage> class RowT>
Holder fillWithFallback(const LanguageTables<RowT>& tables, TableLanguage chosen, TableLanguage fallback) {
    Holder holder;
    tables.visit(chosen, [&](const auto& rows) { holder.SetDataArray(rows); });
    if (holder.dataArray.empty()) tables.visit(fallback, [&](const auto& rows) { holder.SetDataArray(rows); });
    return holder;
}

// Loads the two tables a learner needs (own language and fallback) from a content folder. A
// table that cannot be read is logged and left empty, so the screen shows nothing for it.
WordTables LoadWordTables(const std::filesystem::path& dataFolder, LANGCODE lang);
GrammarTables LoadGrammarTables(const std::filesystem::path& dataFolder, LANGCODE lang);
ExerciseTables LoadExerciseTables(const std::filesystem::path& dataFolder, LANGCODE lang);
CulturePeekTables LoadCulturePeekTables(const std::filesystem::path& dataFolder, LANGCODE lang);
