// One sitting of review: the cards due when it began, one after another. A card rated Again
// goes back into the queue, a few cards later, until it is answered right once; only its first
// rating of the sitting goes into the deck (the scheduler already counts the failure), so the
// session, not the deck, remembers the repeats.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "app/review/Fsrs.h"
#include "app/review/ReviewStore.h"

namespace review {

class ReviewSession {
public:
    /// A failed card comes back after this many other cards (or at the end, when fewer remain).
    static constexpr std::size_t requeueGap = 3;

    explicit ReviewSession(std::vector<ReviewCard> cards);

    /// The card to show; empty when the session is over.
    const ReviewCard* current() const;
    /// True when the current card has been rated before in this sitting (a repeat after Again).
    bool currentIsRepeat() const;
    /// Rates the current card and moves on. Returns true when the rating is to be written to the
    /// deck (the card's first rating in this sitting).
    bool rate(Rating rating);

    bool finished() const { return queue_.empty(); }
    int total() const { return static_cast<int>(total_); }
    /// Cards answered right at last (each card counts once).
    int done() const { return static_cast<int>(done_); }
    /// At least half of the cards done and some left: leaving now asks first.
    bool halfDone() const { return !finished() && done_ * 2 >= total_ && done_ > 0; }
    int again() const { return again_; }

private:
    struct Entry {
        ReviewCard card;
        bool rated = false;
    };
    std::deque<Entry> queue_;
    std::size_t total_ = 0;
    std::size_t done_ = 0;
    int again_ = 0;
};

}  // namespace review
