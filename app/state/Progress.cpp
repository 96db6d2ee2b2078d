/*
 * Supplies the starting values of a progress record and cleans one that came from a file.
 * DropOutOfRange edits the record in place and returns the complaints, which RecordStore logs
 * after decoding.
 */
#include "app/state/Progress.h"

#include <string>

#include "engine/core/Log.h"

namespace {

// An absent value gives empty text, not the word null.
std::string orNull(const std::optional<std::int32_t>& value) { return value ? std::to_string(*value) : std::string(); }

// Both ends are allowed: with a max of 12, Chapter 12 stays, while 13 becomes absent and reports
// "Chapter 13 is outside 0..12".
void keepWithin(std::optional<std::int32_t>& value, std::int32_t max, const char* name,
                std::vector<std::string>& dropped) {
    if (!value || (*value >= 0 && *value <= max)) return;
    dropped.push_back(std::string(name) + " " + std::to_string(*value) + " is outside 0.." + std::to_string(max));
    value.reset();
}

}  // namespace

std::vector<std::string> Progress::DropOutOfRange() {
    std::vector<std::string> dropped;
    keepWithin(Category, kMaxCategory, "Category", dropped);
    keepWithin(Chapter, kMaxChapter, "Chapter", dropped);
    keepWithin(HistoryCategory, kMaxCategory, "HistoryCategory", dropped);
    keepWithin(HistoryChapter, kMaxChapter, "HistoryChapter", dropped);
    keepWithin(Location, kMaxLocation, "Location", dropped);
    if (SynthesisList) {
        for (auto it = SynthesisList->begin(); it != SynthesisList->end();) {
            if (it->second >= 0 && it->second <= kMaxScore) {
                ++it;
                continue;
            }
            // The message must be built before the erase, which destroys the entry `it` points to;
            // erase then returns the next one. A list that loses all its entries stays present but
            // empty.
            dropped.push_back("SynthesisList[" + it->first + "] " + std::to_string(it->second) + " is outside 0.." +
                              std::to_string(kMaxScore));
            it = SynthesisList->erase(it);
        }
    }
    return dropped;
}

std::map<std::int32_t, std::string> Progress::DefaultOverview() {
    return {{1, "1_1"}, {2, "1_1"}, {3, "1_1"}, {4, "1_1"}, {5, "1_1"}, {6, "1_1"}};
}

Progress Progress::NewLearner() {
    Progress progress;
    progress.Location = static_cast<std::int32_t>(LOCATION::Category);
    return progress;
}

void Progress::Check() const {
    engine::Log::info("[Check] Location: " + orNull(Location) + ", Chapter: " + orNull(Chapter));
}
