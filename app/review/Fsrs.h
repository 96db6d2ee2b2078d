// The review deck's scheduler: FSRS-6 with its published default parameters, as a pure function
// from a card's memory state, the review time and the rating to the next state and interval.
// Intervals are whole days and elapsed time is counted in UTC calendar days, so that a review
// log always gives the same schedule, whatever the hour of each review.
#pragma once

#include <array>
#include <cstdint>

namespace review {

enum class Rating : int { Again = 1, Hard = 2, Good = 3, Easy = 4 };

/// Returns false for anything but 1..4.
bool ratingFromInt(int value, Rating& rating);

struct FsrsParameters {
    static constexpr double minRetention = 0.80;
    static constexpr double maxRetention = 0.95;

    std::array<double, 21> w{0.212,  1.2931, 2.3065, 8.2956, 6.4133, 0.8334, 3.0194, 0.001,  1.8722, 0.1666, 0.796,
                             1.4835, 0.0614, 0.2629, 1.6483, 0.6014, 1.8729, 0.5425, 0.0912, 0.0658, 0.1542};
    double desiredRetention = 0.9;
    int maximumInterval = 36500;
};

/// The desired retention as a setting: kept within [minRetention, maxRetention].
double clampRetention(double retention);

/// A card's memory: `reviewed` is false for a card never answered (its other fields unused).
/// Times are Unix seconds, UTC.
struct CardMemory {
    bool reviewed = false;
    double stability = 0;
    double difficulty = 0;
    std::int64_t lastReview = 0;
    std::int64_t due = 0;
    int intervalDays = 0;
    int reps = 0;
    int lapses = 0;
};

class Fsrs {
public:
    explicit Fsrs(FsrsParameters parameters = {});

    /// The card's state after a review at `now` (Unix seconds) with `rating`.
    CardMemory review(const CardMemory& card, std::int64_t now, Rating rating) const;

    /// The probability of recall `elapsedDays` after a review, for a card of that stability.
    double retrievability(double elapsedDays, double stability) const;

    /// Whole UTC calendar days from `from` to `to` (negative when `to` is earlier).
    static std::int64_t elapsedDays(std::int64_t from, std::int64_t to);

    const FsrsParameters& parameters() const { return parameters_; }

private:
    struct Memory {
        double stability;
        double difficulty;
    };
    Memory nextMemory(const CardMemory& card, double recall, Rating rating) const;
    double initDifficulty(int grade) const;
    double nextDifficulty(double difficulty, int grade) const;
    int nextInterval(double stability) const;

    FsrsParameters parameters_;
    double decay_ = 0;
    double factor_ = 0;
    double intervalModifier_ = 0;
};

}  // namespace review
