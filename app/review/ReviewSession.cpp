/*
 * Keeps the sitting in a queue whose front is the current card. Rating takes the front off and
 * either puts it back as a repeat or counts it done, so the queue is empty exactly when all cards
 * are done.
 */
#include "app/review/ReviewSession.h"

#include <algorithm>

namespace review {

ReviewSession::ReviewSession(std::vector<ReviewCard> cards) : total_(cards.size()) {
    for (auto& card : cards) queue_.push_back(Entry{std::move(card), false});
}

const ReviewCard* ReviewSession::current() const { return queue_.empty() ? nullptr : &queue_.front().card; }

bool ReviewSession::currentIsRepeat() const { return !queue_.empty() && queue_.front().rated; }

bool ReviewSession::rate(Rating rating) {
    if (queue_.empty()) return false;
    Entry entry = std::move(queue_.front());
    queue_.pop_front();
    const bool first = !entry.rated;
    entry.rated = true;
    if (rating == Rating::Again) {
        ++again_;
        // With B, C, D, E waiting, a failed A goes in after D; with only B waiting it goes after
        // B, and a last card comes straight back.
        const std::size_t at = std::min(requeueGap, queue_.size());
        queue_.insert(queue_.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
    } else {
        ++done_;
    }
    return first;
}

}  // namespace review
