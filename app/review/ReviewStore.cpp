/*
 * Stores card states, an answer log, studied days and one setting in an SQLite database, and
 * derives due lists and progress figures from them. Opening goes through a check and schema setup,
 * falls back to a fresh file and then to memory, and loads the stored retention before the
 * scheduler is built. Writers take the write lock first, then change the tables and mark the day
 * in the same transaction, so these stay in step. A new answer advances the stored state by one
 * step, while answers from another device cause the card's state to be recomputed from the log.
 * The single connection is shared by the methods, and the short-lived statements on it are
 * finalised before it closes.
 */
#include "app/review/ReviewStore.h"

#include <sqlite3.h>

#include <chrono>
#include <set>
#include <system_error>
#include <tuple>

#include "app/review/DeckCards.h"
#include "engine/core/Log.h"

namespace review {

namespace {

// Times are in seconds; this divisor turns them into day numbers and back.
constexpr std::int64_t secondsPerDay = 86400;
// An existing database with another number is refused at opening, so a change to the tables that
// old decks cannot satisfy needs a new number and a way to carry those decks over.
constexpr int schemaVersion = 1;

// Run at each opening, so each statement has to be harmless on a deck that already has the tables;
// IF NOT EXISTS also means that editing a column here does not change an existing table. The due
// column has no default, so an insert into cards must supply it. The day as primary key lets
// study_days hold one row per day however many answers fall on it.
constexpr const char* schema = R"sql(
CREATE TABLE IF NOT EXISTS cards(
  id TEXT PRIMARY KEY, kind INTEGER NOT NULL, reviewed INTEGER NOT NULL DEFAULT 0,
  stability REAL NOT NULL DEFAULT 0, difficulty REAL NOT NULL DEFAULT 0,
  last_review INTEGER NOT NULL DEFAULT 0, due INTEGER NOT NULL, interval_days INTEGER NOT NULL DEFAULT 0,
  reps INTEGER NOT NULL DEFAULT 0, lapses INTEGER NOT NULL DEFAULT 0, created INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS cards_due ON cards(due);
CREATE TABLE IF NOT EXISTS review_log(
  id INTEGER PRIMARY KEY, card TEXT NOT NULL, time INTEGER NOT NULL, rating INTEGER NOT NULL,
  was_reviewed INTEGER NOT NULL, stability REAL NOT NULL, difficulty REAL NOT NULL, interval_days INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS review_log_time ON review_log(time);
CREATE INDEX IF NOT EXISTS review_log_card ON review_log(card, time);
CREATE TABLE IF NOT EXISTS study_days(day INTEGER PRIMARY KEY);
CREATE TABLE IF NOT EXISTS settings(name TEXT PRIMARY KEY, value REAL NOT NULL);
)sql";

// Rounds down for times before 1970 too, where plain division would round towards zero and make
// day 0 twice as long. With 86400 seconds a day, -1 gives -(0 / 86400) - 1 = -1, -86400 still
// gives -1, and -86401 gives -(86400 / 86400) - 1 = -2.
std::int64_t dayOf(std::int64_t t) { return t >= 0 ? t / secondsPerDay : -((-t - 1) / secondsPerDay) - 1; }

// One prepared statement, finalised when it goes.
class Statement {
public:
    // A failed prepare is logged and leaves a null statement, which step() reports as an error, so
    // callers can chain binds and test only the result of the step.
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
            engine::Log::error(std::string("Review store: cannot prepare a statement: ") + sqlite3_errmsg(db));
            stmt_ = nullptr;
        }
    }
    // Finalising a null statement does nothing, so a failed prepare needs no special case.
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return stmt_ != nullptr; }
    // Parameters count from 1, while the columns read below count from 0. A plain int converts
    // equally well to the integer and the double overload and would not compile, hence the casts
    // to std::int64_t at the calls.
    Statement& bind(int at, std::int64_t value) {
        sqlite3_bind_int64(stmt_, at, value);
        return *this;
    }
    Statement& bind(int at, double value) {
        sqlite3_bind_double(stmt_, at, value);
        return *this;
    }
    Statement& bind(int at, const std::string& value) {
        // SQLITE_TRANSIENT makes SQLite copy the bytes at once, so the string may go away before
        // the step.
        sqlite3_bind_text(stmt_, at, value.c_str(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
        return *this;
    }
    /// SQLITE_ROW, SQLITE_DONE or an error code.
    int step() { return stmt_ ? sqlite3_step(stmt_) : SQLITE_ERROR; }
    std::int64_t integer(int column) const { return sqlite3_column_int64(stmt_, column); }
    double real(int column) const { return sqlite3_column_double(stmt_, column); }
    // SQL NULL becomes an empty string. The text is copied because SQLite's pointer is valid only
    // until the statement steps on or is finalised.
    std::string text(int column) const {
        const auto* bytes = sqlite3_column_text(stmt_, column);
        return bytes ? std::string(reinterpret_cast<const char*>(bytes)) : std::string();
    }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// The order of these columns is the contract with readCard, which reads them by position; change
// both together. The trailing space lets callers append their WHERE clause directly.
constexpr const char* cardColumns =
    "SELECT id, kind, reviewed, stability, difficulty, last_review, due, interval_days, reps, lapses FROM cards ";

// The row must be positioned on a result of a cardColumns query, that is, after a step that
// returned SQLITE_ROW.
ReviewCard readCard(const Statement& row) {
    ReviewCard card;
    card.id = row.text(0);
    // The kind is stored as its enum number, so renumbering CardKind would change the meaning of
    // decks already on disk.
    card.kind = static_cast<CardKind>(row.integer(1));
    card.memory.reviewed = row.integer(2) != 0;
    card.memory.stability = row.real(3);
    card.memory.difficulty = row.real(4);
    card.memory.lastReview = row.integer(5);
    card.memory.due = row.integer(6);
    card.memory.intervalDays = static_cast<int>(row.integer(7));
    card.memory.reps = static_cast<int>(row.integer(8));
    card.memory.lapses = static_cast<int>(row.integer(9));
    return card;
}

// Opens and checks the database; null with `why` filled when it is damaged or cannot be opened.
sqlite3* openChecked(const std::filesystem::path& file, std::string& why) {
    sqlite3* db = nullptr;
    // NOMUTEX leaves out SQLite's own lock on the connection, so the store must not be used from
    // two threads at the same time.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails, so that its message can
        // be read; it still has to be closed. A null one means there was no memory for it, and
        // closing null does nothing.
        why = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return nullptr;
    }
    // Waits up to two seconds for another connection's lock before a statement gives up as busy.
    sqlite3_busy_timeout(db, 2000);
    // A page-level check of the whole file is quick at the deck's size (a few thousand cards).
    {
        // Runs before the setup below, so that nothing is written to a file that fails it. A sound
        // database answers with a single row "ok"; anything else is a description of the damage.
        Statement check(db, "PRAGMA quick_check");
        if (!check.ok() || check.step() != SQLITE_ROW || check.text(0) != "ok") {
            why = check.ok() ? "its check fails: " + check.text(0) : sqlite3_errmsg(db);
            sqlite3_close(db);
            return nullptr;
        }
    }
    char* error = nullptr;
    // In WAL mode NORMAL makes each commit durable against a kill of the program (the log is
    // written before the commit returns) and syncs at checkpoints; a power cut may take back the
    // last answers but never leaves the deck inconsistent. FULL (a sync per answer) cost 1.4 to
    // 2.9 ms per answer on the test machine, over the 2 ms an answer may take.
    const std::string setup = std::string("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; ") + schema;
    if (sqlite3_exec(db, setup.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        why = error ? error : sqlite3_errmsg(db);
        sqlite3_free(error);
        sqlite3_close(db);
        return nullptr;
    }
    Statement version(db, "PRAGMA user_version");
    // A version that cannot be read becomes -1, which matches neither branch for a usable deck and
    // so is refused.
    const std::int64_t found = version.step() == SQLITE_ROW ? version.integer(0) : -1;
    if (found == 0) {
        sqlite3_exec(db, "PRAGMA user_version=1", nullptr, nullptr, nullptr);
    } else if (found != schemaVersion) {
        why = "it has schema version " + std::to_string(found);
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

// Moves a refused database out of the way under a name with the current time, so that the next
// opening finds no file and makes a new one.
void setAside(const std::filesystem::path& file) {
    const auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    const std::string suffix = ".corrupt-" + std::to_string(stamp);
    // The write-ahead log and its index belong to the database and must leave with it: the log may
    // hold commits not yet in the main file, and left behind it would lie beside a new database it
    // does not belong to. The part goes after the suffix, so "deck-wal" becomes
    // "deck.corrupt-1000-wal", the name SQLite looks for beside "deck.corrupt-1000".
    for (const char* part : {"", "-wal", "-shm"}) {
        std::filesystem::path from = file;
        from += part;
        std::error_code error;
        if (!std::filesystem::exists(from, error)) { continue; }
        std::filesystem::path to = file;
        to += suffix;
        to += part;
        std::filesystem::rename(from, to, error);
        if (error) {
            engine::Log::error("Review store: cannot set aside " + from.string() + ": " + error.message());
            // A file that cannot be renamed is deleted instead, since keeping it in place would
            // block the new deck.
            std::filesystem::remove(from, error);
        }
    }
}

}  // namespace

// Tries up to three databases: the file, a new file after setting the first aside, and one in
// memory. Null comes back only when the last fails too. If the second fails, both rebuilt() and
// inMemory() are true.
std::unique_ptr<ReviewStore> ReviewStore::open(const std::filesystem::path& file, FsrsParameters parameters) {
    std::error_code error;
    // An error here is not examined: without the folder the opening below fails and leads to the
    // in-memory deck.
    std::filesystem::create_directories(file.parent_path(), error);
    std::string why;
    sqlite3* db = openChecked(file, why);
    bool rebuilt = false;
    if (!db) {
        engine::Log::error("Review store: " + file.string() + " is damaged (" + why +
                           "); it is set aside and the review deck starts empty");
        setAside(file);
        rebuilt = true;
        db = openChecked(file, why);
    }
    bool inMemory = false;
    if (!db) {
        engine::Log::error("Review store: cannot make " + file.string() + " (" + why +
                           "); reviews of this run are kept in memory only");
        db = openChecked(":memory:", why);
        inMemory = true;
        if (!db) {
            engine::Log::error("Review store: no database at all: " + why);
            return nullptr;
        }
    }
    {
        // The learner's own desired retention, kept with the deck.
        Statement retention(db, "SELECT value FROM settings WHERE name = 'desired_retention'");
        // A stored setting overrides the caller's value; a new deck has no such row, so the
        // caller's value stands. It is clamped again on reading, so a value out of range in the
        // file does not reach the scheduler.
        if (retention.step() == SQLITE_ROW) parameters.desiredRetention = clampRetention(retention.real(0));
    }
    // The constructor is private, so std::make_unique could not call it. From here the store owns
    // the connection and closes it.
    std::unique_ptr<ReviewStore> store(new ReviewStore(db, file, parameters));
    store->rebuilt_ = rebuilt;
    store->inMemory_ = inMemory;
    return store;
}

ReviewStore::ReviewStore(sqlite3* db, std::filesystem::path file, FsrsParameters parameters)
    : db_(db), file_(std::move(file)), fsrs_(parameters) {}

ReviewStore::~ReviewStore() { sqlite3_close(db_); }

// For SQL without parameters or results, mainly the transaction commands. The message is allocated
// by SQLite and must be released with sqlite3_free.
bool ReviewStore::exec(const char* sql) const {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        engine::Log::error(std::string("Review store: ") + (error ? error : sqlite3_errmsg(db_)));
        sqlite3_free(error);
        return false;
    }
    return true;
}

bool ReviewStore::setDesiredRetention(double retention) {
    FsrsParameters parameters = fsrs_.parameters();
    parameters.desiredRetention = clampRetention(retention);
    Statement write(db_,
                    "INSERT INTO settings(name, value) VALUES('desired_retention', ?) "
                    "ON CONFLICT(name) DO UPDATE SET value = excluded.value");
    // The deck is written before the scheduler is replaced, so after a failure both still hold the
    // old value.
    if (write.bind(1, parameters.desiredRetention).step() != SQLITE_DONE) {
        engine::Log::error(std::string("Review store: cannot keep the desired retention: ") + sqlite3_errmsg(db_));
        return false;
    }
    fsrs_ = Fsrs(parameters);
    return true;
}

// Opens no transaction of its own; the callers run it inside theirs, so the day is kept or rolled
// back with the answer or card. A day already marked counts as success.
bool ReviewStore::markDay(std::int64_t now) {
    Statement day(db_, "INSERT OR IGNORE INTO study_days(day) VALUES(?)");
    return day.bind(1, dayOf(now)).step() == SQLITE_DONE;
}

bool ReviewStore::meet(const std::string& id, CardKind kind, std::int64_t now) {
    // IMMEDIATE takes the write lock now rather than at the first write, so a busy database is
    // noticed before any work is done.
    if (!exec("BEGIN IMMEDIATE")) { return false; }
    // An existing card is left untouched, schedule included, and the step still ends in
    // SQLITE_DONE, so meeting it again only marks the day. For a new card the columns not named
    // take their defaults, with reviewed at 0.
    Statement insert(db_, "INSERT OR IGNORE INTO cards(id, kind, due, created) VALUES(?, ?, ?, ?)");
    const bool done =
        insert.bind(1, id).bind(2, static_cast<std::int64_t>(kind)).bind(3, now).bind(4, now).step() == SQLITE_DONE &&
        markDay(now);
    if (!done) {
        engine::Log::error(std::string("Review store: cannot add card ") + id + ": " + sqlite3_errmsg(db_));
        exec("ROLLBACK");
        return false;
    }
    return exec("COMMIT");
}

std::optional<CardMemory> ReviewStore::answer(const std::string& id, CardKind kind, std::int64_t now, Rating rating) {
    if (!exec("BEGIN IMMEDIATE")) { return std::nullopt; }
    // Stays at its defaults when the card is not in the deck, so the scheduler sees a card without
    // a past.
    CardMemory before;
    {
        Statement read(db_, (std::string(cardColumns) + "WHERE id = ?").c_str());
        if (read.bind(1, id).step() == SQLITE_ROW) { before = readCard(read).memory; }
    }
    const CardMemory after = fsrs_.review(before, now, rating);
    // The numbered parameters serve both halves of the statement. ?5 is the answer's time, used
    // for last_review and, for a card added here, also for created. The update leaves out kind and
    // created, so a card already in the deck keeps both.
    Statement write(db_,
                    "INSERT INTO cards(id, kind, reviewed, stability, difficulty, last_review, due, interval_days, "
                    "reps, lapses, created) VALUES(?1, ?2, 1, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?5) "
                    "ON CONFLICT(id) DO UPDATE SET reviewed = 1, stability = ?3, difficulty = ?4, last_review = ?5, "
                    "due = ?6, interval_days = ?7, reps = ?8, lapses = ?9");
    Statement log(db_,
                  "INSERT INTO review_log(card, time, rating, was_reviewed, stability, difficulty, interval_days) "
                  "VALUES(?, ?, ?, ?, ?, ?, ?)");
    // The && chain stops at the first failure, and one rollback then undoes whatever was written
    // before it. In the log line was_reviewed describes the card before the answer, while
    // stability, difficulty and interval are those after it; progress() relies on the former to
    // leave out first answers.
    const bool written = write.bind(1, id)
                                 .bind(2, static_cast<std::int64_t>(kind))
                                 .bind(3, after.stability)
                                 .bind(4, after.difficulty)
                                 .bind(5, now)
                                 .bind(6, after.due)
                                 .bind(7, static_cast<std::int64_t>(after.intervalDays))
                                 .bind(8, static_cast<std::int64_t>(after.reps))
                                 .bind(9, static_cast<std::int64_t>(after.lapses))
                                 .step() == SQLITE_DONE &&
                         log.bind(1, id)
                                 .bind(2, now)
                                 .bind(3, static_cast<std::int64_t>(rating))
                                 .bind(4, static_cast<std::int64_t>(before.reviewed ? 1 : 0))
                                 .bind(5, after.stability)
                                 .bind(6, after.difficulty)
                                 .bind(7, static_cast<std::int64_t>(after.intervalDays))
                                 .step() == SQLITE_DONE &&
                         markDay(now);
    if (!written) {
        engine::Log::error("Review store: cannot write the answer to " + id + ": " + sqlite3_errmsg(db_));
        exec("ROLLBACK");
        return std::nullopt;
    }
    if (!exec("COMMIT")) {
        exec("ROLLBACK");
        return std::nullopt;
    }
    return after;
}

// The inner query picks the newest rows, the outer one turns them into time order. Ties go by card
// and rating before the row id, because ids depend on the order in which a device received the
// answers.
std::vector<LoggedReview> ReviewStore::reviewLog(int newest) const {
    Statement read(db_,
                   "SELECT card, time, rating FROM (SELECT id, card, time, rating FROM review_log "
                   "ORDER BY time DESC, id DESC LIMIT ?) ORDER BY time, card, rating, id");
    read.bind(1, static_cast<std::int64_t>(newest));
    std::vector<LoggedReview> log;
    while (read.step() == SQLITE_ROW) {
        Rating rating = Rating::Good;
        // A row with an unknown rating is skipped after the limit was applied, so fewer than the
        // requested number may come back.
        if (!ratingFromInt(static_cast<int>(read.integer(2)), rating)) { continue; }
        log.push_back({read.text(0), read.integer(1), rating});
    }
    return log;
}

// The card's state and its log lines' "before" columns from its whole log. Two answers with one
// time and rating count once, as the log merges them into one on the other device.
bool ReviewStore::replay(const std::string& id, CardKind kind) {
    struct Line {
        std::int64_t row;
        std::int64_t time;
        int grade;
    };
    // The log is read completely before the loop below updates the same table, so no query is
    // still walking the rows being changed.
    std::vector<Line> lines;
    {
        Statement read(db_, "SELECT id, time, rating FROM review_log WHERE card = ? ORDER BY time, rating, id");
        read.bind(1, id);
        while (read.step() == SQLITE_ROW) {
            lines.push_back({read.integer(0), read.integer(1), static_cast<int>(read.integer(2))});
        }
    }
    CardMemory memory;
    CardMemory before;
    std::optional<std::pair<std::int64_t, int>> previous;
    for (const Line& line : lines) {
        Rating rating = Rating::Good;
        if (!ratingFromInt(line.grade, rating)) { continue; }
        // An empty previous differs from any pair, so the first line is always applied. For lines
        // (100, 3), (100, 3), (200, 1) the scheduler runs twice: the second line repeats the first
        // one's columns, and the third starts from the state after time 100. The sort by time and
        // rating puts equal lines next to each other, which this comparison needs.
        if (previous != std::pair{line.time, line.grade}) {
            before = memory;
            memory = fsrs_.review(memory, line.time, rating);
            previous = std::pair{line.time, line.grade};
        }
        Statement update(db_,
                         "UPDATE review_log SET was_reviewed = ?, stability = ?, difficulty = ?, interval_days = ? "
                         "WHERE id = ?");
        if (update.bind(1, static_cast<std::int64_t>(before.reviewed ? 1 : 0))
                .bind(2, memory.stability)
                .bind(3, memory.difficulty)
                .bind(4, static_cast<std::int64_t>(memory.intervalDays))
                .bind(5, line.row)
                .step() != SQLITE_DONE) {
            return false;
        }
    }
    // Without a usable answer in the log there is no state to write, and the card's row stays as
    // it is.
    if (!memory.reviewed) { return true; }
    Statement write(db_,
                    "INSERT INTO cards(id, kind, reviewed, stability, difficulty, last_review, due, interval_days, "
                    "reps, lapses, created) VALUES(?1, ?2, 1, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?5) "
                    "ON CONFLICT(id) DO UPDATE SET reviewed = 1, stability = ?3, difficulty = ?4, last_review = ?5, "
                    "due = ?6, interval_days = ?7, reps = ?8, lapses = ?9");
    // The values come from the last replayed answer, not from the current time, so replaying the
    // same log again gives the same row. A card added here gets its latest review time as created.
    return write.bind(1, id)
               .bind(2, static_cast<std::int64_t>(kind))
               .bind(3, memory.stability)
               .bind(4, memory.difficulty)
               .bind(5, memory.lastReview)
               .bind(6, memory.due)
               .bind(7, static_cast<std::int64_t>(memory.intervalDays))
               .bind(8, static_cast<std::int64_t>(memory.reps))
               .bind(9, static_cast<std::int64_t>(memory.lapses))
               .step() == SQLITE_DONE;
}

// Inserts all new log lines first and replays afterwards, since a foreign answer may fall between
// two local ones and change each state after it. Returns 0, not empty, when there is nothing new.
std::optional<int> ReviewStore::addForeignReviews(const std::vector<LoggedReview>& reviews) {
    if (!exec("BEGIN IMMEDIATE")) { return std::nullopt; }
    // A set, so a card with several new answers is replayed once.
    std::set<std::pair<std::string, CardKind>> touched;
    int added = 0;
    bool written = true;
    for (const LoggedReview& review : reviews) {
        const std::optional<CardKind> kind = kindOfCardId(review.card);
        const int grade = static_cast<int>(review.rating);
        Rating rating = Rating::Good;
        // The rating is an enum that may have been filled from outside data, so its number is
        // checked as well as the card id.
        if (!kind || !ratingFromInt(grade, rating)) {
            engine::Log::warning("Review store: an answer from another device names no card; it is left out");
            continue;
        }
        // This also sees lines added earlier in the same loop, so an answer listed twice in the
        // input is added and counted once.
        Statement known(db_, "SELECT 1 FROM review_log WHERE card = ? AND time = ? AND rating = ?");
        if (known.bind(1, review.card).bind(2, review.time).bind(3, static_cast<std::int64_t>(grade)).step() ==
            SQLITE_ROW) {
            continue;
        }
        // Its state columns are filled by the replay below.
        Statement log(db_,
                      "INSERT INTO review_log(card, time, rating, was_reviewed, stability, difficulty, interval_days) "
                      "VALUES(?, ?, ?, 0, 0, 0, 0)");
        written = log.bind(1, review.card).bind(2, review.time).bind(3, static_cast<std::int64_t>(grade)).step() ==
                      SQLITE_DONE &&
                  markDay(review.time);
        if (!written) { break; }
        ++added;
        // A card already in the deck keeps its kind.
        const std::optional<ReviewCard> existing = card(review.card);
        touched.emplace(review.card, existing ? existing->kind : *kind);
    }
    for (const auto& [id, kind] : touched) {
        // Also skips the replays when an insert above failed, leading straight to the rollback.
        if (!written) { break; }
        written = replay(id, kind);
    }
    if (!written) {
        engine::Log::error(std::string("Review store: cannot add the answers from another device: ") +
                           sqlite3_errmsg(db_));
        exec("ROLLBACK");
        return std::nullopt;
    }
    if (!exec("COMMIT")) {
        exec("ROLLBACK");
        return std::nullopt;
    }
    return added;
}

std::optional<ReviewCard> ReviewStore::card(const std::string& id) const {
    Statement read(db_, (std::string(cardColumns) + "WHERE id = ?").c_str());
    if (read.bind(1, id).step() != SQLITE_ROW) { return std::nullopt; }
    return readCard(read);
}

// The id breaks ties between equal due times, so the order is the same on each call even when the
// limit cuts through such a group.
std::vector<ReviewCard> ReviewStore::dueCards(std::int64_t now, int limit) const {
    Statement read(db_, (std::string(cardColumns) + "WHERE due <= ? ORDER BY due, id LIMIT ?").c_str());
    read.bind(1, now).bind(2, static_cast<std::int64_t>(limit));
    std::vector<ReviewCard> cards;
    while (read.step() == SQLITE_ROW) { cards.push_back(readCard(read)); }
    return cards;
}

int ReviewStore::dueCount(std::int64_t now) const {
    Statement count(db_, "SELECT count(*) FROM cards WHERE due <= ?");
    // A failed query is reported as 0, the same as a deck with nothing due.
    return count.bind(1, now).step() == SQLITE_ROW ? static_cast<int>(count.integer(0)) : 0;
}

int ReviewStore::reviewCount() const {
    Statement count(db_, "SELECT count(*) FROM review_log");
    return count.step() == SQLITE_ROW ? static_cast<int>(count.integer(0)) : 0;
}

DeckProgress ReviewStore::progress(std::int64_t now) const {
    DeckProgress progress;
    const std::int64_t today = dayOf(now);
    {
        // Today not studied yet still keeps yesterday's run.
        Statement days(db_, "SELECT day FROM study_days WHERE day <= ? ORDER BY day DESC");
        // Later days are left out, so a day marked by a device whose clock runs ahead does not
        // break the run.
        days.bind(1, today);
        std::int64_t expected = today;
        bool first = true;
        while (days.step() == SQLITE_ROW) {
            const std::int64_t day = days.integer(0);
            // Only the newest day may shift the start. With today 100 and days 99, 98 and 96,
            // expected starts at 99, two days are counted, and 96 against 97 ends the run at 2.
            // With 98 as the newest day the run is 0.
            if (first && day == today - 1) { expected = today - 1; }
            first = false;
            if (day != expected) { break; }
            ++progress.daysInARow;
            --expected;
        }
    }
    {
        // The comparison yields 0 or 1, so the sum counts the mature cards; over no rows sum() is
        // NULL, which coalesce turns into 0.
        Statement counts(db_, "SELECT count(*), coalesce(sum(interval_days >= ?), 0) FROM cards WHERE reviewed = 1");
        if (counts.bind(1, static_cast<std::int64_t>(matureDays)).step() == SQLITE_ROW) {
            progress.learned = static_cast<int>(counts.integer(0));
            progress.mature = static_cast<int>(counts.integer(1));
        }
    }
    {
        // The first second after the seven days shown. With due below it, the day offset is at
        // most 6, the last index of duePerDay; widening this range needs a larger array.
        const std::int64_t end = (today + 7) * secondsPerDay;
        Statement due(db_, "SELECT due FROM cards WHERE due < ?");
        due.bind(1, end);
        while (due.step() == SQLITE_ROW) {
            // An overdue card has a negative offset and is counted under today. Cards not yet
            // answered are included, as the query does not look at reviewed.
            const std::int64_t offset = std::max<std::int64_t>(0, dayOf(due.integer(0)) - today);
            ++progress.duePerDay[static_cast<std::size_t>(offset)];
        }
    }
    {
        // Ratings above 1 count as recalled. The window is 30 times 86400 seconds back from now,
        // not whole calendar days, with its start excluded and its end included.
        Statement recalled(db_,
                           "SELECT count(*), coalesce(sum(rating > 1), 0) FROM review_log "
                           "WHERE was_reviewed = 1 AND time > ? AND time <= ?");
        if (recalled.bind(1, now - 30 * secondsPerDay).bind(2, now).step() == SQLITE_ROW) {
            progress.reviews30 = static_cast<int>(recalled.integer(0));
            // Avoids dividing by zero and leaves the share empty rather than 0, which would read
            // as everything forgotten. With 40 reviews and 36 recalled it is 0.9.
            if (progress.reviews30 > 0) {
                progress.retention30 = static_cast<double>(recalled.integer(1)) / progress.reviews30;
            }
        }
    }
    return progress;
}

}  // namespace review
