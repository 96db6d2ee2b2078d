// The learner's review deck on disk: card states and the review log of one learner identity in
// an SQLite database beside the record files. Each answer is one transaction in write-ahead-log
// mode, so a kill loses at most the answer being written (a power cut may lose the last few). A
// database that does not open or fails its check is set aside ("<file>.corrupt-<time>") and a new
// empty one is made; the start never waits on it, and rebuilt() tells the screen to say so once.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/review/Fsrs.h"

struct sqlite3;

namespace review {

enum class CardKind : int { WordToMeaning = 0, MeaningToWord = 1, Grammar = 2, Quiz = 3 };

struct ReviewCard {
    std::string id;
    CardKind kind = CardKind::WordToMeaning;
    CardMemory memory;
};

/// One answer of the review log, as it goes from device to device.
struct LoggedReview {
    std::string card;
    std::int64_t time = 0;
    Rating rating = Rating::Good;
};

struct DeckProgress {
    int daysInARow = 0;
    int learned = 0;                 // answered at least once
    int mature = 0;                  // interval of 21 days or more
    std::array<int, 7> duePerDay{};  // today (overdue included), tomorrow, ...
    // Share of reviews of already-learned cards in the last 30 days that were recalled (not
    // Again); empty without such reviews.
    std::optional<double> retention30;
    int reviews30 = 0;
};

class ReviewStore {
public:
    /// A card whose interval reaches this many days counts as mature.
    static constexpr int matureDays = 21;

    /// Opens (or makes) the database at `file`; a damaged one is set aside and rebuilt empty.
    /// When even that fails (a folder that cannot be written) the deck lives in memory for this run.
    static std::unique_ptr<ReviewStore> open(const std::filesystem::path& file, FsrsParameters parameters = {});
    ~ReviewStore();
    ReviewStore(const ReviewStore&) = delete;
    ReviewStore& operator=(const ReviewStore&) = delete;

    /// True when the database was damaged and has been rebuilt empty at this open.
    bool rebuilt() const { return rebuilt_; }
    /// True when the deck could not be kept on disk at all.
    bool inMemory() const { return inMemory_; }
    const std::filesystem::path& file() const { return file_; }

    /// Adds the card as new, due at `now`, unless it is in the deck already. The day counts as
    /// studied. False on a database failure (logged).
    bool meet(const std::string& id, CardKind kind, std::int64_t now);

    /// Schedules the answer and writes the card and its log line in one transaction. A card not
    /// yet in the deck is added. Empty on a database failure (logged; nothing is written).
    std::optional<CardMemory> answer(const std::string& id, CardKind kind, std::int64_t now, Rating rating);

    /// The log's `newest` latest answers (all by default), oldest first.
    std::vector<LoggedReview> reviewLog(int newest = std::numeric_limits<int>::max()) const;
    /// Adds the answers given on another device that the log does not hold yet (same card, time
    /// and rating), all in one transaction, and recomputes each card they touch by replaying its
    /// whole log in time order: two decks with one log hold one state of every card. An entry
    /// naming no card is left out (logged). The number of answers added; empty on a database
    /// failure (logged; nothing is written).
    std::optional<int> addForeignReviews(const std::vector<LoggedReview>& reviews);

    std::optional<ReviewCard> card(const std::string& id) const;
    /// Cards due at `now`, earliest first.
    std::vector<ReviewCard> dueCards(std::int64_t now, int limit) const;
    int dueCount(std::int64_t now) const;
    int reviewCount() const;
    /// Days are UTC calendar days, as the scheduler counts them.
    DeckProgress progress(std::int64_t now) const;

    const Fsrs& scheduler() const { return fsrs_; }
    double desiredRetention() const { return fsrs_.parameters().desiredRetention; }
    /// The learner's setting, kept within 0.80-0.95 and in the deck; later answers use it.
    bool setDesiredRetention(double retention);

private:
    ReviewStore(sqlite3* db, std::filesystem::path file, FsrsParameters parameters);
    bool exec(const char* sql) const;
    bool markDay(std::int64_t now);
    bool replay(const std::string& id, CardKind kind);

    sqlite3* db_;
    std::filesystem::path file_;
    Fsrs fsrs_;
    bool rebuilt_ = false;
    bool inMemory_ = false;
};

}  // namespace review
