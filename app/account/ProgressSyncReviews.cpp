#include "app/account/ProgressSyncReviews.h"

#include <vector>

void AddReviewLog(const review::ReviewStore& deck, progress_sync::SyncState& state) {
    // Only the newest can travel; the deck reads no more than those.
    for (const review::LoggedReview& answer : deck.reviewLog(static_cast<int>(progress_sync::kMaxSyncedReviews)))
        state.reviewLog.insert({answer.card, answer.time, static_cast<std::int32_t>(answer.rating)});
    progress_sync::KeepSyncedReviews(state);
}

std::optional<int> ApplyReviewLog(const progress_sync::SyncState& state, review::ReviewStore& deck) {
    std::vector<review::LoggedReview> answers;
    answers.reserve(state.reviewLog.size());
    for (const progress_sync::ReviewEntry& entry : state.reviewLog) {
        review::Rating rating = review::Rating::Good;
        // Grades are checked here, not by the merge, which keeps whatever a device sent.
        if (review::ratingFromInt(entry.grade, rating)) answers.push_back({entry.card, entry.time, rating});
    }
    return deck.addForeignReviews(answers);
}
