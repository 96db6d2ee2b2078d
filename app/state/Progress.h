// The learner's study progress record, saved whole as one file per identity; it also carries
// the sticker book. Navigation history entries are values of this record too, never saved.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/state/Sticker.h"

// Fields in stored order: the record file carries them by these names in this order.
struct Progress {
    std::optional<std::int32_t> Menu;             // not used by the app; always absent
    std::optional<std::int32_t> Category;         // 1..6, a CATEGORY value
    std::optional<std::int32_t> Chapter;          // 1..12
    std::optional<std::int32_t> HistoryCategory;  // restored on a back step
    std::optional<std::int32_t> HistoryChapter;
    // The current LOCATION value; in navigation history entries a scene number instead.
    std::optional<std::int32_t> Location;
    // Best final-quiz score per chapter, keyed "category_chapter".
    std::optional<std::map<std::string, std::int32_t>> SynthesisList;
    // Created by the first screen that awards a sticker.
    std::optional<Sticker> Stickers;
    // Per category 1..6 the furthest step reached, "chapter_studyorder".
    std::map<std::int32_t, std::string> Overview = DefaultOverview();

    // The six entries 1..6, each "1_1".
    static std::map<std::int32_t, std::string> DefaultOverview();
    // A new learner's progress: the defaults, at the category screen.
    static Progress NewLearner();

    // The ranges a stored number must keep: anything else comes from a damaged or foreign file
    // and would reach arithmetic that assumes them (the study list's chapter index).
    static constexpr std::int32_t kMaxCategory = 6;   // 0: no category
    static constexpr std::int32_t kMaxChapter = 12;   // 0: no chapter
    static constexpr std::int32_t kMaxLocation = 13;  // the last LOCATION member
    static constexpr std::int32_t kMaxScore = 100;
    // Drops every number outside its range (read as absent; a score entry goes); returns one
    // line per dropped number, for the log.
    std::vector<std::string> DropOutOfRange();

    // Logs "[Check] Location: {0}, Chapter: {1}".
    void Check() const;

    bool operator==(const Progress&) const = default;
};
