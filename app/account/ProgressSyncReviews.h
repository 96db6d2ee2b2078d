// The review deck's log in the synced progress: this device's answers go out with the progress
// and the answers of the learner's other devices come back into the deck, whose cards they touch
// are then recomputed from their whole log (ReviewStore::addForeignReviews), so that every device
// schedules a card alike.
#pragma once

#include <optional>

#include "app/review/ReviewStore.h"
#include "app/sync/SyncState.h"

// Puts the deck's newest answers into `state`'s review log (progress_sync::KeepSyncedReviews).
void AddReviewLog(const review::ReviewStore& deck, progress_sync::SyncState& state);

// Adds the log's answers that the deck does not hold yet. The number added; empty on a database
// failure (the deck is unchanged).
std::optional<int> ApplyReviewLog(const progress_sync::SyncState& state, review::ReviewStore& deck);
