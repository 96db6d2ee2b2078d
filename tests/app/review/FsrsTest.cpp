// The scheduler against reference vectors: histories with early, same-day, on-time, late and
// long-gap reviews in all four ratings, scheduled by ts-fsrs 5 without fuzz or learning steps
// (scripts/review/fsrs_vectors.js makes tests/fixtures/review/fsrs_vectors.csv).
#include "app/review/Fsrs.h"
#include "app/review/UtcTime.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One row of the fixture: a review of a card, then the stability, difficulty and interval in days
// expected after it. Rows with the same card form its history.
struct Vector {
    std::string card;
    std::string time;
    int rating = 0;
    double stability = 0;
    double difficulty = 0;
    int interval = 0;
};

// Columns are read in the fixture's fixed order. A file that cannot be opened yields an empty
// list, which the size check in the test catches; a blank or non-numeric field makes stoi or stod
// throw.
std::vector<Vector> readVectors() {
    std::ifstream in(VK_SOURCE_DIR "/tests/fixtures/review/fsrs_vectors.csv");
    std::vector<Vector> vectors;
    std::string line;
    std::getline(in, line);  // header
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        Vector v;
        std::string rating, stability, difficulty, interval;
        std::getline(fields, v.card, ',');
        std::getline(fields, v.time, ',');
        std::getline(fields, rating, ',');
        std::getline(fields, stability, ',');
        std::getline(fields, difficulty, ',');
        std::getline(fields, interval, ',');
        v.rating = std::stoi(rating);
        v.stability = std::stod(stability);
        v.difficulty = std::stod(difficulty);
        v.interval = std::stoi(interval);
        vectors.push_back(v);
    }
    return vectors;
}

// Replays the rows in file order, feeding each card's computed state, not the reference one, into
// its next review. An error in one step therefore carries into the later rows of that card, whose
// rows must stay in time order.
TEST(Fsrs, ReproducesTheReferenceSchedule) {
    const auto vectors = readVectors();
    ASSERT_GT(vectors.size(), 150u);
    const review::Fsrs fsrs;
    std::map<std::string, review::CardMemory> cards;
    for (const auto& v : vectors) {
        SCOPED_TRACE(v.card + " " + v.time);
        const auto time = review::parseUtcTime(v.time);
        ASSERT_TRUE(time);
        review::Rating rating{};
        ASSERT_TRUE(review::ratingFromInt(v.rating, rating));
        // The first row of a card creates a default CardMemory, which stands for a new card. The
        // reference writes the result back into the map for that card's next row.
        auto& card = cards[v.card];
        card = fsrs.review(card, *time, rating);
        // Both sides round every step to eight decimals; what is left is the last bit of exp/pow.
        EXPECT_NEAR(card.stability, v.stability, 1e-7);
        EXPECT_NEAR(card.difficulty, v.difficulty, 1e-7);
        EXPECT_EQ(card.intervalDays, v.interval);
        // Due is counted in seconds from the moment of the review, not from midnight: an interval
        // of 3 adds 259200 seconds.
        EXPECT_EQ(card.due, *time + v.interval * 86400LL);
    }
    EXPECT_GT(cards.size(), 20u);
}

// Again on a new card counts as a repetition but not as a lapse, since nothing had been learned
// yet. The second Again, a day later, is the first lapse, while reps reaches 2.
TEST(Fsrs, CountsLapsesOnlyForReviewedCards) {
    const review::Fsrs fsrs;
    const std::int64_t t = *review::parseUtcTime("2027-01-04T09:00:00Z");
    auto card = fsrs.review({}, t, review::Rating::Again);
    EXPECT_EQ(card.lapses, 0);
    card = fsrs.review(card, t + 86400, review::Rating::Again);
    EXPECT_EQ(card.lapses, 1);
    EXPECT_EQ(card.reps, 2);
}

TEST(Fsrs, ElapsedDaysCountCalendarDaysInUtc) {
    struct Case {
        const char* from;
        const char* to;
        std::int64_t days;
    };
    // Only the UTC date matters: two minutes across midnight make one day, and almost 24 hours
    // within a date make none. Going backwards gives a negative count. Around 1970 the times are
    // -3600 and 3600 seconds; division that truncates toward zero would put both in day 0, so days
    // must round down, to -1 and 0.
    const Case cases[] = {
        {"2027-01-04T23:59:00Z", "2027-01-05T00:01:00Z", 1},  {"2027-01-04T00:00:00Z", "2027-01-04T23:59:59Z", 0},
        {"2027-01-05T00:01:00Z", "2027-01-04T23:59:00Z", -1}, {"1969-12-31T23:00:00Z", "1970-01-01T01:00:00Z", 1},
        {"2024-02-28T12:00:00Z", "2024-03-01T12:00:00Z", 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(review::Fsrs::elapsedDays(*review::parseUtcTime(c.from), *review::parseUtcTime(c.to)), c.days)
            << c.from << " -> " << c.to;
    }
}

TEST(Fsrs, RetentionSettingStaysInItsRange) {
    EXPECT_DOUBLE_EQ(review::clampRetention(0.5), 0.80);
    EXPECT_DOUBLE_EQ(review::clampRetention(0.99), 0.95);
    EXPECT_DOUBLE_EQ(review::clampRetention(0.85), 0.85);
    // A higher retention asks for shorter intervals.
    review::FsrsParameters high;
    high.desiredRetention = 0.95;
    const std::int64_t t = *review::parseUtcTime("2027-01-04T09:00:00Z");
    // Both schedulers get the same new card, time and rating, so only the desired retention can
    // cause the difference. Easy gives an interval long enough for the shortening to show in whole
    // days.
    const auto usual = review::Fsrs{}.review({}, t, review::Rating::Easy);
    const auto strict = review::Fsrs{high}.review({}, t, review::Rating::Easy);
    EXPECT_LT(strict.intervalDays, usual.intervalDays);
}

TEST(UtcTime, ParsesAndFormatsTheLogForm) {
    struct Case {
        const char* text;
        std::optional<std::int64_t> seconds;
    };
    // Fractions of a second are accepted and dropped, so the .250 row equals the one before it.
    // February 29 passes in 2024 but not in 2027. Hour 24, a missing Z, a space instead of T and a
    // one-digit month are refused rather than corrected.
    const Case cases[] = {
        {"1970-01-01T00:00:00Z", 0},
        {"2027-01-04T09:00:00Z", 1799053200},
        {"2027-01-04T09:00:00.250Z", 1799053200},
        {"2024-02-29T00:00:00Z", 1709164800},
        {"2027-02-29T00:00:00Z", std::nullopt},
        {"2027-01-04 09:00:00Z", std::nullopt},
        {"2027-01-04T09:00:00", std::nullopt},
        {"2027-01-04T24:00:00Z", std::nullopt},
        {"2027-1-04T09:00:00Z", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(review::parseUtcTime(c.text), c.seconds) << c.text;
        // A time with a fraction cannot be formatted back to its own text, because the fraction is
        // lost in parsing.
        if (c.seconds && std::string(c.text).find('.') == std::string::npos) {
            EXPECT_EQ(review::formatUtcTime(*c.seconds), c.text);
        }
    }
    // One second before the epoch must fall on day -1 at second 86399, so formatting has to round
    // days down for negative times as well.
    EXPECT_EQ(review::formatUtcTime(-1), "1969-12-31T23:59:59Z");
}

}  // namespace
