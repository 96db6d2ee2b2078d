/*
 * Joins two progress states and tests whether one holds all of another. Merge and Covers share
 * FlagValueLess for texts and the plain order for scores and course points, so a value Merge picks
 * is one Covers accepts for either side. KeepSyncedReviews works apart from them and trims the
 * review log of one state in place.
 */
#include "app/sync/SyncState.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <tuple>
#include <vector>

namespace progress_sync {

namespace {

// Succeeds only when the whole text is one number: a leading minus is taken, but "", "+7", "7a"
// and values beyond long long give none.
std::optional<long long> decimal(const std::string& text) {
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || stop != end) return std::nullopt;
    return value;
}

template <class Map, class Pick>
Map joined(const Map& a, const Map& b, Pick pick) {
    Map out = a;
    for (const auto& [key, value] : b) {
        // emplace leaves a key already copied from `a` untouched, so `pick` decides only where
        // both sides hold it.
        auto [at, added] = out.emplace(key, value);
        if (!added) at->second = pick(at->second, value);
    }
    return out;
}

template <class Map, class Less>
bool covers(const Map& whole, const Map& part, Less less) {
    return std::all_of(part.begin(), part.end(), [&](const auto& entry) {
        const auto found = whole.find(entry.first);
        // A missing key fails; an equal or greater value passes.
        return found != whole.end() && !less(found->second, entry.second);
    });
}

const std::string& greaterValue(const std::string& a, const std::string& b) { return FlagValueLess(a, b) ? b : a; }

}  // namespace

bool FlagValueLess(const std::string& a, const std::string& b) {
    const std::optional<long long> x = decimal(a), y = decimal(b);
    if (x && y) return *x < *y || (*x == *y && a < b);  // "07" and "7": one order all the same
    // Exactly one is a number here and it sorts first: "100" is less than "abc", so a merge keeps
    // "abc".
    if (x || y) return x.has_value();
    return a < b;
}

SyncState Merge(const SyncState& a, const SyncState& b) {
    SyncState out;
    out.flags = joined(a.flags, b.flags, greaterValue);
    out.stickers = joined(a.stickers, b.stickers, greaterValue);
    out.bestScores = joined(a.bestScores, b.bestScores, [](std::int32_t x, std::int32_t y) { return std::max(x, y); });
    out.furthest = joined(a.furthest, b.furthest, [](CoursePoint x, CoursePoint y) { return std::max(x, y); });
    out.reviewLog = a.reviewLog;
    out.reviewLog.insert(b.reviewLog.begin(), b.reviewLog.end());
    return out;
}

bool Covers(const SyncState& whole, const SyncState& part) {
    return covers(whole.flags, part.flags, FlagValueLess) && covers(whole.stickers, part.stickers, FlagValueLess) &&
           covers(whole.bestScores, part.bestScores, std::less<>()) &&
           covers(whole.furthest, part.furthest, std::less<>()) &&
           std::includes(whole.reviewLog.begin(), whole.reviewLog.end(), part.reviewLog.begin(), part.reviewLog.end());
}

void KeepSyncedReviews(SyncState& state) {
    // Points into state.reviewLog, so the chosen entries must be copied out before that set is
    // replaced.
    std::vector<const ReviewEntry*> kept;
    kept.reserve(state.reviewLog.size());
    for (const ReviewEntry& entry : state.reviewLog)
        if (entry.card.size() <= kMaxSyncedCardBytes) kept.push_back(&entry);
    if (kept.size() == state.reviewLog.size() && kept.size() <= kMaxSyncedReviews) return;
    const auto newer = [](const ReviewEntry* a, const ReviewEntry* b) {
        // The times are swapped, which puts later ones first, while card and grade ascend on a
        // tie. Distinct entries never compare equal, so the cut is the same on every device.
        return std::tie(b->time, a->card, a->grade) < std::tie(a->time, b->card, b->grade);
    };
    const std::size_t count = std::min(kept.size(), kMaxSyncedReviews);
    std::partial_sort(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(count), kept.end(), newer);
    std::set<ReviewEntry> log;
    for (std::size_t i = 0; i < count; ++i) log.insert(*kept[i]);
    state.reviewLog = std::move(log);
}

}  // namespace progress_sync
