/*
 * Converts the progress record to and from the flat state that is synced, in which text keys name
 * the chapter and slot, such as 3_7/word for a study step or 3_7/0 for a sticker. Reading copies
 * filled slots only, so blanks do not travel. Writing merges the record's own state with the
 * incoming one, then takes each key apart again and passes over those that do not parse or fit.
 * Both directions use the same step table and must keep to the same key format.
 */
#include "app/account/ProgressSyncRecord.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>
#include <utility>

namespace {

// Ties a key's text to the content member it stands for. A renamed key would no longer match flags
// that were sent under the old name.
struct StepName {
    const char* key;
    std::optional<std::string> Sticker::Content::*slot;
};
constexpr StepName kSteps[] = {{"word", &Sticker::Content::word},
                               {"grammar", &Sticker::Content::grammar},
                               {"exercise", &Sticker::Content::exercise},
                               {"assessment", &Sticker::Content::assessment}};

std::string chapterKey(int category, int chapter) { return std::to_string(category) + "_" + std::to_string(chapter); }

std::optional<int> whole(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be a number: "7a", " 7" and an overflowing value fail. "-7" passes, so
    // callers check the range themselves.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// "3_7" as category 3, chapter 7, when both are in range.
std::optional<std::pair<int, int>> chapterOf(std::string_view key) {
    const std::size_t bar = key.find('_');
    if (bar == std::string_view::npos) return std::nullopt;
    // Splits at the first underscore, so "3_7_2" fails because "7_2" is not a whole number.
    const auto category = whole(key.substr(0, bar)), chapter = whole(key.substr(bar + 1));
    if (!category || !chapter || *category < 1 || *category > Progress::kMaxCategory || *chapter < 1 ||
        *chapter > Progress::kMaxChapter)
        return std::nullopt;
    return std::pair{*category, *chapter};
}

// "3_7/word" as its chapter and the part after the slash.
std::optional<std::pair<std::pair<int, int>, std::string_view>> slotOf(std::string_view key) {
    const std::size_t slash = key.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const auto chapter = chapterOf(key.substr(0, slash));
    if (!chapter) return std::nullopt;
    // The second part is a view into key and is valid only as long as the key's text is.
    return std::pair{*chapter, key.substr(slash + 1)};
}

bool setSlot(std::optional<std::string>& slot, const std::string& value, int& filled) {
    if (slot == value) return false;
    // Only a slot that was unset or blank counts as filled; replacing one text with another is a
    // change but adds nothing to the count.
    if (!slot || slot->empty()) ++filled;
    slot = value;
    return true;
}

}  // namespace

progress_sync::SyncState SyncStateOf(const Progress& progress) {
    progress_sync::SyncState state;
    if (progress.SynthesisList) state.bestScores = *progress.SynthesisList;
    for (const auto& [category, text] : progress.Overview) {
        // Overview holds text such as "5_2", read as chapter 5, step 2. Text without an underscore
        // or with a part that is not a number is left out.
        const std::size_t bar = text.find('_');
        const auto chapter = bar == std::string::npos ? std::nullopt : whole(std::string_view(text).substr(0, bar));
        const auto step = bar == std::string::npos ? std::nullopt : whole(std::string_view(text).substr(bar + 1));
        if (category >= 1 && category <= Progress::kMaxCategory && chapter && step)
            state.furthest[category] = progress_sync::CoursePoint{*chapter, *step};
    }
    if (!progress.Stickers) return state;
    for (const auto& [category, chapters] : progress.Stickers->Contents) {
        for (const auto& [chapter, content] : chapters) {
            const std::string key = chapterKey(static_cast<int>(category), chapter);
            for (const StepName& step : kSteps) {
                const std::optional<std::string>& value = content.*step.slot;
                if (value && !value->empty()) state.flags[key + "/" + step.key] = *value;
            }
            // The position in the list becomes the key's ending: entry 4 of chapter 3_7 goes out
            // as 3_7/4.
            for (std::size_t i = 0; i < content.scenario.size(); ++i) {
                if (content.scenario[i] && !content.scenario[i]->empty())
                    state.stickers[key + "/" + std::to_string(i)] = *content.scenario[i];
            }
        }
    }
    return state;
}

bool ApplySyncState(const progress_sync::SyncState& incoming, Progress& progress) {
    // Merged with the record's own first, so that nothing written lowers what the record holds.
    const progress_sync::SyncState state = progress_sync::Merge(SyncStateOf(progress), incoming);
    bool changed = false;
    for (const auto& [key, score] : state.bestScores) {
        if (!chapterOf(key) || score < 0 || score > Progress::kMaxScore) continue;
        if (!progress.SynthesisList) progress.SynthesisList.emplace();
        // emplace() leaves an existing score alone. With 70 held and 85 coming in, nothing is
        // added, 70 < 85 marks the change, and the maximum stores 85.
        auto [at, added] = progress.SynthesisList->emplace(key, score);
        if (added || at->second < score) changed = true;
        at->second = std::max(at->second, score);
    }
    for (const auto& [category, point] : state.furthest) {
        if (category < 1 || category > Progress::kMaxCategory || point.chapter < 1 ||
            point.chapter > Progress::kMaxChapter)
            continue;
        const std::string text = std::to_string(point.chapter) + "_" + std::to_string(point.step);
        // For a category not seen before this creates an empty text, which differs from the new
        // one and so counts as a change.
        std::string& mine = progress.Overview[category];
        if (mine != text) {
            mine = text;
            changed = true;
        }
    }
    int filled = 0;
    // Creates the sticker store on first use, so a state without usable flags or stickers leaves
    // the record without one.
    const auto content = [&progress](std::pair<int, int> chapter) -> Sticker::Content& {
        if (!progress.Stickers) progress.Stickers.emplace();
        return progress.Stickers->GetContent(chapter.first, chapter.second);
    };
    for (const auto& [key, value] : state.flags) {
        const auto slot = slotOf(key);
        if (!slot) continue;
        // setSlot() stands to the left of ||, because the other way round an earlier change would
        // skip the call and leave the slot unwritten. A step name that is not in the table matches
        // no row and is passed over.
        for (const StepName& step : kSteps)
            if (slot->second == step.key) changed = setSlot(content(slot->first).*step.slot, value, filled) || changed;
    }
    for (const auto& [key, value] : state.stickers) {
        const auto slot = slotOf(key);
        const auto ending = slot ? whole(slot->second) : std::nullopt;
        // Checked before the cast, in which a negative number would become a huge index; 3_7/8 is
        // left out as well.
        if (!ending || *ending < 0 || *ending >= 8) continue;
        changed = setSlot(content(slot->first).scenario[static_cast<std::size_t>(*ending)], value, filled) || changed;
    }
    // Flags and stickers share this counter, so the count rises by the number of blank slots
    // filled in both loops.
    if (progress.Stickers) progress.Stickers->_count += filled;
    return changed;
}

bool HasStudied(const progress_sync::SyncState& state) {
    if (!state.flags.empty() || !state.stickers.empty() || !state.bestScores.empty() || !state.reviewLog.empty())
        return true;
    // Being at chapter 1, step 1 is not study yet, so a state holding only such points returns
    // false.
    for (const auto& [category, point] : state.furthest)
        if (point > progress_sync::CoursePoint{1, 1}) return true;
    return false;
}
