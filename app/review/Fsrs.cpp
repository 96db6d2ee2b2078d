/*
 * Computes a card's next memory state and due time from a power-law forgetting curve. The
 * constructor derives the curve's constants from the parameters; after that nothing in the object
 * changes, and review() works on a copy of the card. review() turns the days since the last answer
 * into a recall probability, works out the stability each of the four ratings would give, turns
 * those into day counts, and keeps the state of the rating chosen.
 */
#include "app/review/Fsrs.h"

#include <algorithm>
#include <cmath>

namespace review {

namespace {

constexpr double minStability = 0.001;
constexpr double maxStability = 36500;
constexpr std::int64_t secondsPerDay = 86400;

// The reference schedule rounds every intermediate value to eight decimals with half-up
// rounding; doing the same keeps the intervals equal at the rounding edges.
double roundHalfUp(double value) {
    // Halves go up for negative values too: 2.5 gives 3 and -2.5 gives -2, where std::round would
    // give -3.
    const double below = std::floor(value);
    return value - below >= 0.5 ? below + 1 : below;
}

double round8(double value) { return roundHalfUp(value * 1e8) / 1e8; }

}  // namespace

bool ratingFromInt(int value, Rating& rating) {
    // On failure `rating` keeps its old value, so callers must test the result before using it.
    if (value < 1 || value > 4) { return false; }
    rating = static_cast<Rating>(value);
    return true;
}

double clampRetention(double retention) {
    // NaN would pass through std::clamp unchanged and spoil every interval, so a non-finite
    // setting becomes the default 0.9.
    if (!std::isfinite(retention)) { return FsrsParameters{}.desiredRetention; }
    return std::clamp(retention, FsrsParameters::minRetention, FsrsParameters::maxRetention);
}

Fsrs::Fsrs(FsrsParameters parameters) : parameters_(parameters) {
    // Must come before the interval modifier is computed, which raises this value to a negative
    // power.
    parameters_.desiredRetention = clampRetention(parameters_.desiredRetention);
    decay_ = -parameters_.w[20];
    // Chosen so that recall is 0.9 when the elapsed days equal the stability: (1 + factor) to the
    // power of decay gives 0.9 back.
    factor_ = round8(std::exp(std::log(0.9) / decay_) - 1);
    // Days of interval per unit of stability. At a desired retention of 0.9 it comes to about 1,
    // so a stability of 8.3 gives 8 days; a higher retention makes it smaller and the intervals
    // shorter.
    intervalModifier_ = round8((std::pow(parameters_.desiredRetention, 1 / decay_) - 1) / factor_);
}

std::int64_t Fsrs::elapsedDays(std::int64_t from, std::int64_t to) {
    // Division that rounds down, also before 1970: second -1 belongs to day -1, where plain
    // division would put it in day 0. Only midnights count, so 86399 to 86400 is one day although
    // one second passes.
    const auto day = [](std::int64_t t) { return t >= 0 ? t / secondsPerDay : -((-t - 1) / secondsPerDay) - 1; };
    return day(to) - day(from);
}

double Fsrs::retrievability(double elapsedDays, double stability) const {
    return round8(std::pow(1 + factor_ * elapsedDays / stability, decay_));
}

double Fsrs::initDifficulty(int grade) const {
    const auto& w = parameters_.w;
    // Not clamped here: with the default weights grade 4 gives about -4.77. nextMemory clamps it
    // for a first answer, while nextDifficulty needs the raw value as its target.
    return round8(w[4] - std::exp((grade - 1) * w[5]) + 1);
}

double Fsrs::nextDifficulty(double difficulty, int grade) const {
    const auto& w = parameters_.w;
    const double delta = -w[6] * (grade - 3);
    // The change shrinks as difficulty nears 10. With the default weights, Again at difficulty 5
    // adds 6.0388 * 5 / 9, about 3.35; Good adds nothing.
    const double damped = difficulty + round8(delta * (10 - difficulty) / 9);
    // Pulls the result slightly towards the difficulty of a first Easy, so repeated failures do
    // not hold a card at the top for good.
    const double reverted = round8(w[7] * initDifficulty(4) + (1 - w[7]) * damped);
    return std::clamp(reverted, 1.0, 10.0);
}

Fsrs::Memory Fsrs::nextMemory(const CardMemory& card, double recall, Rating rating) const {
    const auto& w = parameters_.w;
    const int grade = static_cast<int>(rating);
    // A first answer has no earlier state to build on, so stability comes straight from the first
    // four weights, one for each grade, and `recall` is ignored.
    if (!card.reviewed) { return {std::max(w[grade - 1], 0.1), std::clamp(initDifficulty(grade), 1.0, 10.0)}; }
    const double s = card.stability;
    const double d = card.difficulty;
    double stability = 0;
    if (rating == Rating::Again) {
        const double forgotten = round8(
            std::clamp(w[11] * std::pow(d, -w[12]) * (std::pow(s + 1, w[13]) - 1) * std::exp((1 - recall) * w[14]),
                       minStability, maxStability));
        // A failure never leaves the card more stable than it was.
        stability = std::min(std::max(round8(s), minStability), forgotten);
    } else {
        const double hardPenalty = rating == Rating::Hard ? w[15] : 1;
        const double easyBonus = rating == Rating::Easy ? w[16] : 1;
        // Hard and Easy scale only the growth, not the stability itself, so Hard still does not
        // lower it. With recall 1, as on the day of the last review, the growth term is zero and
        // stability stays as it is.
        stability = round8(std::clamp(s * (1 + std::exp(w[8]) * (11 - d) * std::pow(s, -w[9]) *
                                                   (std::exp((1 - recall) * w[10]) - 1) * hardPenalty * easyBonus),
                                      minStability, maxStability));
    }
    return {stability, nextDifficulty(d, grade)};
}

int Fsrs::nextInterval(double stability) const {
    const double days = roundHalfUp(stability * intervalModifier_);
    // At least one day, so a card never falls due again at the moment it was answered.
    return static_cast<int>(std::min(std::max(1.0, days), static_cast<double>(parameters_.maximumInterval)));
}

CardMemory Fsrs::review(const CardMemory& card, std::int64_t now, Rating rating) const {
    // A clock set back counts as zero days. A new card skips the curve, since its stability of 0
    // would be a divisor there.
    const std::int64_t elapsed = card.reviewed ? std::max<std::int64_t>(0, elapsedDays(card.lastReview, now)) : 0;
    const double recall = card.reviewed ? retrievability(static_cast<double>(elapsed), card.stability) : 1;
    // The four answers' intervals are kept in order (Again <= Hard < Good < Easy), so the chosen
    // one depends on the others.
    std::array<int, 4> intervals{};
    Memory chosen{};
    for (int grade = 1; grade <= 4; ++grade) {
        const Memory memory = nextMemory(card, recall, static_cast<Rating>(grade));
        intervals[static_cast<std::size_t>(grade - 1)] = nextInterval(memory.stability);
        if (grade == static_cast<int>(rating)) { chosen = memory; }
    }
    // The order of these four lines matters, as each builds on the one before. A new card with the
    // default parameters has raw intervals 1, 1, 2, 8, which become 1, 2, 3, 8.
    intervals[0] = std::min(intervals[0], intervals[1]);
    intervals[1] = std::max(intervals[1], intervals[0] + 1);
    intervals[2] = std::max(intervals[2], intervals[1] + 1);
    intervals[3] = std::max(intervals[3], intervals[2] + 1);

    CardMemory next = card;
    next.reviewed = true;
    next.stability = chosen.stability;
    next.difficulty = chosen.difficulty;
    next.lastReview = now;
    next.intervalDays = intervals[static_cast<std::size_t>(static_cast<int>(rating) - 1)];
    next.due = now + static_cast<std::int64_t>(next.intervalDays) * secondsPerDay;
    next.reps = card.reps + 1;
    // Failing a card at its very first answer is not a lapse, as nothing had been learned yet.
    if (rating == Rating::Again && card.reviewed) { ++next.lapses; }
    return next;
}

}  // namespace review
