// A sitting of review: failed cards come back a few cards later until answered right once, only
// the first rating of each card is for the deck, and "half done" is when leaving asks first.
#include "app/review/ReviewSession.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using review::Rating;

std::vector<review::ReviewCard> cards(int n) {
    std::vector<review::ReviewCard> out;
    for (int i = 0; i < n; ++i) {
        review::ReviewCard card;
        card.id = std::string(1, 'c').append(std::to_string(i));
        out.push_back(card);
    }
    return out;
}

TEST(ReviewSession, AFailedCardComesBackUntilRightOnce) {
    review::ReviewSession session(cards(5));
    // The order of cards shown and whether each rating goes to the deck.
    struct Step {
        const char* shown;
        Rating rating;
        bool toDeck;
        bool repeat;
    };
    const Step steps[] = {
        {"c0", Rating::Again, true, false},  // back after three others
        {"c1", Rating::Good, true, false},  {"c2", Rating::Again, true, false}, {"c3", Rating::Good, true, false},
        {"c0", Rating::Again, false, true},  // still wrong: again later, not written again
        {"c4", Rating::Easy, true, false},  {"c2", Rating::Hard, false, true},  {"c0", Rating::Good, false, true},
    };
    for (const auto& step : steps) {
        ASSERT_NE(session.current(), nullptr);
        EXPECT_EQ(session.current()->id, step.shown);
        EXPECT_EQ(session.currentIsRepeat(), step.repeat) << step.shown;
        EXPECT_EQ(session.rate(step.rating), step.toDeck) << step.shown;
    }
    EXPECT_TRUE(session.finished());
    EXPECT_EQ(session.current(), nullptr);
    EXPECT_EQ(session.done(), 5);
    EXPECT_EQ(session.again(), 3);
    EXPECT_FALSE(session.rate(Rating::Good));
}

TEST(ReviewSession, AsksBeforeLeavingOnceHalfDone) {
    review::ReviewSession session(cards(4));
    EXPECT_FALSE(session.halfDone());
    session.rate(Rating::Good);
    EXPECT_FALSE(session.halfDone());
    session.rate(Rating::Again);  // a failure is not done
    EXPECT_FALSE(session.halfDone());
    session.rate(Rating::Good);
    EXPECT_TRUE(session.halfDone());
    session.rate(Rating::Good);
    session.rate(Rating::Good);
    EXPECT_TRUE(session.finished());
    EXPECT_FALSE(session.halfDone());  // nothing left to lose
    EXPECT_TRUE(review::ReviewSession({}).finished());
}

}  // namespace
