// The part of a learner's progress that follows the learner from device to device, and its merge.
// The app and the member service both merge with this code, so a state merged on either side is
// the same. The merge is a join: every field grows only (flags and stickers are kept once set,
// best scores and the furthest point only rise, review entries are only added), so merging in any
// order, any number of times, gives one state that holds everything either side had.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace progress_sync {

// A step of one category's course: chapter first, then the step's order within the chapter.
struct CoursePoint {
    std::int32_t chapter = 1;
    std::int32_t step = 1;
    auto operator<=>(const CoursePoint&) const = default;
};

// One answer of the spaced review, filled by the review log once the app keeps one: the card, when
// it was answered (Unix seconds) and how well. Two devices never produce the same entry for two
// different answers, so the log merges as a plain union.
struct ReviewEntry {
    std::string card;
    std::int64_t time = 0;
    std::int32_t grade = 0;
    auto operator<=>(const ReviewEntry&) const = default;
};

struct SyncState {
    // Study steps done, per chapter and step ("3_7/word"), with the value the step left (its
    // sticker, or the assessment's score as text).
    std::map<std::string, std::string> flags;
    // Best final-quiz score per chapter ("3_7").
    std::map<std::string, std::int32_t> bestScores;
    // Dialogue endings reached, per chapter and ending ("3_7/5"), with the ending's sticker.
    std::map<std::string, std::string> stickers;
    // Per category 1..6 the furthest step reached.
    std::map<std::int32_t, CoursePoint> furthest;
    std::set<ReviewEntry> reviewLog;

    bool operator==(const SyncState&) const = default;
};

// The least state that holds both: flags and stickers the union (where both sides hold a key
// with different values, the greater value by FlagValueLess), best scores the maximum, the
// furthest point the later in course order, the review log the union.
SyncState Merge(const SyncState& a, const SyncState& b);

// The review log travels as its newest entries only, so that a sync stays below the service's
// body limit however long the learner has reviewed: kMaxSyncedReviews entries of cards whose id
// has at most kMaxSyncedCardBytes bytes (the course's ids have at most 51), at most about 176 KiB
// as JSON next to at most 45 KiB of the rest. Each device keeps its whole log; one that syncs before its newest answers leave
// this window has given them all.
inline constexpr std::size_t kMaxSyncedReviews = 1500;
inline constexpr std::size_t kMaxSyncedCardBytes = 80;

// Keeps the log's kMaxSyncedReviews newest entries (by time, ties by card and grade) of cards of
// a syncable id. The newest entries of a union are the newest of the newest of its parts, so
// trimming after a merge keeps the merge commutative, associative and idempotent.
void KeepSyncedReviews(SyncState& state);

// Everything `part` holds is in `whole` at least as far (what the merge promises of each side).
bool Covers(const SyncState& whole, const SyncState& part);

// The order of two values of one key: decimal numbers by value and before any other text, other
// texts by their bytes. A score "10" is above "9".
bool FlagValueLess(const std::string& a, const std::string& b);

}  // namespace progress_sync
