/*
 * Fills, empties and counts the slots of the sticker book. The methods for the current learner
 * find their chapter through GlobalState::gProgress, and the step methods also take its Location
 * to pick a slot; without these they change nothing. Adding and deleting adjust `_count` as they
 * go, while SetTotalSticker leaves it alone and GetTotalCount recounts the slots without storing
 * the result.
 */
#include "app/state/Sticker.h"

#include <stdexcept>

#include "app/state/GlobalState.h"
#include "engine/core/Log.h"

namespace {

constexpr std::string_view kStickerPath = "Images/Common/sticker";

// Null and the empty string both mean no sticker.
bool filled(const std::optional<std::string>& slot) { return slot && !slot->empty(); }

// The slot of the current study step, or null at a location without one.
std::optional<std::string>* stepSlot(Sticker::Content& content, std::int32_t location) {
    // The number comes from the progress record; one that matches none of the four steps ends in
    // the default branch.
    switch (static_cast<LOCATION>(location)) {
        case LOCATION::Word: return &content.word;
        case LOCATION::Grammar: return &content.grammar;
        case LOCATION::Exercise: return &content.exercise;
        case LOCATION::Assessment: return &content.assessment;
        default: return nullptr;
    }
}

// A slot number read from a file may be anything; only 0..7 name a slot.
std::size_t scenarioSlot(const std::map<std::string, std::int32_t>& idx, const std::string& key) {
    // An unknown key makes at() throw std::out_of_range as well, so both failures reach the caller
    // as the same type.
    const std::int32_t slot = idx.at(key);
    if (slot < 0 || slot >= 8) throw std::out_of_range("sticker slot out of range for ending " + key);
    return static_cast<std::size_t>(slot);
}

}  // namespace

std::map<std::string, std::int32_t> Sticker::DefaultScenarioIdx() {
    // The keys read as binary numbers: "101" is 4 + 0 + 1, slot 5.
    return {{"000", 0}, {"001", 1}, {"010", 2}, {"011", 3}, {"100", 4}, {"101", 5}, {"110", 6}, {"111", 7}};
}

// Map entries do not move when others are inserted, so the reference stays valid until its entry
// is erased.
Sticker::Content& Sticker::GetContent(int _categoryIdx, int chapterIdx) {
    // try_emplace leaves an existing entry untouched and makes a new one with eight empty slots.
    return Contents[static_cast<CATEGORY>(_categoryIdx)].try_emplace(chapterIdx).first->second;
}

Sticker::Content* Sticker::GetContent() {
    const auto& progress = GlobalState::gProgress;
    if (!progress || !progress->Category || !progress->Chapter) {
        engine::Log::warning("Home Scene에서부터 시작해야 GlobalState가 제대로 세팅될 것임");
        return nullptr;
    }
    // Asking is enough to create the entry: deleting a sticker in an untouched chapter leaves an
    // empty Content behind, which operator== sees.
    return &GetContent(*progress->Category, *progress->Chapter);
}

// With the default slots "000" gives 1 and "111" gives 8.
int Sticker::GetStoryIdx(const std::string& key) const { return _scenarioIdx.at(key) + 1; }

bool Sticker::AddScenarioSticker(const std::string& key) {
    if (!GlobalState::gProgress) return false;
    Content* content = GetContent();
    if (content == nullptr) return false;
    const std::size_t slot = scenarioSlot(_scenarioIdx, key);
    // The path uses the slot counted from 0: "011" gives "Images/Common/sticker3", while
    // GetStoryIdx gives 4 for the same key.
    const std::string path = std::string(kStickerPath) + std::to_string(slot);
    // Reaching the same ending again stops here, so it is counted once.
    if (content->scenario[slot] == path) return false;
    content->scenario[slot] = path;
    ++_count;
    return true;
}

void Sticker::DeleteScenarioSticker(const std::string& key) {
    Content* content = GetContent();
    if (content == nullptr) return;
    auto& slot = content->scenario[scenarioSlot(_scenarioIdx, key)];
    // An empty slot was not counted, so a second delete must not lower `_count` again.
    if (!filled(slot)) return;
    slot.reset();
    --_count;
}

// Holds for any string outside the map, such as "" or "01".
bool Sticker::CheckChatInDecision(const std::string& key) const { return !_scenarioIdx.contains(key); }

void Sticker::AddSticker(const std::optional<std::string>& imagePath) {
    if (!GlobalState::gProgress || !imagePath || !GlobalState::gProgress->Location) return;
    Content* content = GetContent();
    if (content == nullptr) return;
    std::optional<std::string>* slot = stepSlot(*content, *GlobalState::gProgress->Location);
    if (slot == nullptr) return;
    // Tested before the slot is overwritten: a step that already has a sticker gets the new image
    // without being counted twice.
    if (!filled(*slot)) ++_count;
    *slot = *imagePath;
}

void Sticker::DeleteSticker() {
    if (!GlobalState::gProgress || !GlobalState::gProgress->Location) return;
    Content* content = GetContent();
    if (content == nullptr) return;
    std::optional<std::string>* slot = stepSlot(*content, *GlobalState::gProgress->Location);
    if (slot == nullptr) return;
    // Must come before the reset, after which the slot no longer shows whether it was filled.
    if (filled(*slot)) --_count;
    slot->reset();
}

void Sticker::SetTotalSticker(int categoryIdx, int chapterIdx, const std::map<LOCATION, std::string>* status) {
    Content& content = GetContent(categoryIdx, chapterIdx);
    if (status == nullptr) return;
    for (const LOCATION step : {LOCATION::Word, LOCATION::Grammar, LOCATION::Exercise, LOCATION::Assessment}) {
        const auto found = status->find(step);
        // A missing or empty entry leaves the slot as it is, so this method cannot clear one.
        // stepSlot has a slot for each of the four steps, so its result needs no null test.
        if (found == status->end() || found->second.empty()) continue;
        *stepSlot(content, static_cast<std::int32_t>(step)) = found->second;
    }
}

// A full chapter adds 12: eight endings and four steps.
int Sticker::GetTotalCount() const {
    int count = 0;
    for (const auto& [category, chapters] : Contents) {
        for (const auto& [chapter, content] : chapters) {
            for (const auto& slot : content.scenario) count += filled(slot) ? 1 : 0;
            for (const auto* slot : {&content.word, &content.grammar, &content.exercise, &content.assessment}) {
                count += filled(*slot) ? 1 : 0;
            }
        }
    }
    return count;
}

// The returned reference is to the member, so the next call replaces what an earlier caller still
// holds. Being a field of the record, `totalSticker` also counts in operator==.
const std::map<std::string, Sticker::TotalValue>& Sticker::GetTotalSticker(int _categoryIdx, int chapterIdx) {
    totalSticker.clear();
    const Content& content = GetContent(_categoryIdx, chapterIdx);
    totalSticker.emplace("SCENARIO", content.scenario);
    if (filled(content.word)) totalSticker.emplace("WORD", "ON");
    if (filled(content.grammar)) totalSticker.emplace("GRAMMAR", "ON");
    if (filled(content.exercise)) totalSticker.emplace("EXERCISE", "ON");
    // The other steps give "ON"; this one passes on the stored result itself. A step without a
    // sticker has no key at all.
    if (filled(content.assessment)) totalSticker.emplace("ASSESSMENT", *content.assessment);
    return totalSticker;
}
