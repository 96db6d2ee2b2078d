/*
 * Runs sign-in, sessions and progress sync as short SQL calls, each on a leased connection. A
 * sign-in goes through check() and then stores the hash of a new token; a later sync hands that
 * token to account(), which finds the owner by the same hash, and then merges under a revision
 * number. migrate() has to succeed first, because the other calls use the tables it makes.
 * withConnection() passes DatabaseError on; its callers turn it into false, StorageError or an
 * empty optional, except appliedMigrations() and account(), which let it through.
 */
#include "tools/member_service/MemberStore.h"

#include <sodium.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>

#include "app/sync/SyncStateJson.h"

namespace member {

namespace {

// Bounds the retries in sync(): a try is used up when another writer changed the row between the
// read and the write. When all are used up, the sync ends as StorageError.
constexpr int kMaxSyncAttempts = 50;

// sodium_bin2hex also writes a closing NUL, so the buffer is one longer and the NUL is dropped
// again: 32 bytes need 65 characters and give 64 digits.
std::string hex(const unsigned char* bytes, std::size_t size) {
    std::string out(size * 2 + 1, '\0');
    sodium_bin2hex(out.data(), out.size(), bytes, size);
    out.pop_back();
    return out;
}

// Both databases hand integers over as text; NULL reads as 0.
std::int64_t number(const std::optional<std::string>& text) { return text ? std::stoll(*text) : 0; }

// Opens the transaction in which writers take turns: SQLite takes its write lock at once (no
// deadlock between two readers that both want to write), PostgreSQL's migrations wait on one
// advisory lock.
void beginWriting(Database& db) { db.execute(db.kind() == "sqlite" ? "BEGIN IMMEDIATE" : "BEGIN"); }

// Used while another exception is on its way: a ROLLBACK that fails too, as on a lost connection,
// must not replace the error that tells the cause.
void rollbackQuietly(Database& db) {
    try {
        db.execute("ROLLBACK");
    } catch (const DatabaseError&) {}
}

}  // namespace

// migrate() follows the order of this list, so a table must come before those that refer to it:
// sessions and progress both need accounts.
const std::vector<Migration>& migrations() {
    // Portable SQL only: TEXT and BIGINT columns, ON CONFLICT; each number is applied once and
    // never edited afterwards (a change is a new number).
    static const std::vector<Migration> all{
        {1, {"CREATE TABLE accounts (id TEXT PRIMARY KEY, password_hash TEXT NOT NULL, created_at BIGINT NOT NULL)"}},
        {2,
         {"CREATE TABLE sessions (token_hash TEXT PRIMARY KEY, account_id TEXT NOT NULL REFERENCES accounts(id), "
          "expires_at BIGINT NOT NULL)",
          "CREATE INDEX sessions_by_account ON sessions (account_id)"}},
        {3,
         {"CREATE TABLE progress (account_id TEXT PRIMARY KEY REFERENCES accounts(id), state TEXT NOT NULL, "
          "revision BIGINT NOT NULL, updated_at BIGINT NOT NULL)"}},
        {4, {"CREATE TABLE imports (source TEXT PRIMARY KEY, imported_at BIGINT NOT NULL)"}},
    };
    return all;
}

// No key and no salt, so one token gives the same hash each time and can be looked up by primary
// key. A salted password hash could not be found that way.
std::string tokenHash(std::string_view token) {
    unsigned char digest[32];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(token.data()), token.size(),
                       nullptr, 0);
    return hex(digest, sizeof digest);
}

MemberStore::MemberStore(std::string where, std::size_t connections, Clock clock, std::int64_t sessionSeconds)
    : pool_(std::move(where), connections), clock_(std::move(clock)), sessionSeconds_(sessionSeconds) {
    // sodium_init() returns 1 when the library is already set up, so only a negative value is a
    // failure and a second store can be made.
    if (sodium_init() < 0) throw std::runtime_error("libsodium cannot be initialised");
}

std::int64_t MemberStore::now() const {
    if (clock_) return clock_();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// A DatabaseError need not mean a broken connection: a refused statement leaves it usable, a lost
// server does not, and only then is it discarded. No COMMIT or ROLLBACK happens here, so work that
// opens a transaction must also end it, even when it throws.
template <class Work>
auto MemberStore::withConnection(Work&& work) {
    ConnectionPool::Lease db = pool_.lease();
    try {
        return work(*db);
    } catch (const DatabaseError&) {
        if (!db->healthy()) db.discard();
        throw;
    }
}

// All pending migrations run in one transaction: if number 4 fails after 3 went through, both are
// undone and the next start tries both again.
bool MemberStore::migrate(std::string& error) {
    try {
        withConnection([](Database& db) {
            beginWriting(db);
            try {
                // Held until the transaction ends. A second service waits here, and must do so
                // before it reads the applied numbers; otherwise both could find the same
                // migration missing and run it twice. The key has to be the same in all services.
                if (db.kind() == "postgresql") db.query("SELECT pg_advisory_xact_lock(734201)");
                db.execute(
                    "CREATE TABLE IF NOT EXISTS schema_migrations (number INTEGER PRIMARY KEY, applied_at BIGINT NOT "
                    "NULL)");
                std::vector<int> applied;
                for (const Row& row : db.query("SELECT number FROM schema_migrations"))
                    applied.push_back(static_cast<int>(number(row[0])));
                for (const Migration& m : migrations()) {
                    // With 1 and 2 recorded, only 3 and 4 run.
                    if (std::find(applied.begin(), applied.end(), m.number) != applied.end()) continue;
                    for (const std::string& statement : m.statements) db.execute(statement);
                    // Written in the same transaction as the statements, so a number is recorded
                    // exactly when its changes are kept.
                    db.execute("INSERT INTO schema_migrations (number, applied_at) VALUES ($1, $2)",
                               {std::to_string(m.number), "0"});
                }
                db.execute("COMMIT");
            } catch (...) {
                // Catches every type, not just DatabaseError: the connection must not stay inside
                // an open transaction when its lease ends.
                rollbackQuietly(db);
                throw;
            }
        });
        return true;
    } catch (const DatabaseError& e) {
        error = e.what();
        return false;
    }
}

// Throws DatabaseError when schema_migrations does not exist yet, so call it after migrate().
std::vector<int> MemberStore::appliedMigrations() {
    return withConnection([](Database& db) {
        std::vector<int> out;
        for (const Row& row : db.query("SELECT number FROM schema_migrations ORDER BY number"))
            out.push_back(static_cast<int>(number(row[0])));
        return out;
    });
}

bool MemberStore::addAccount(std::string_view id, std::string_view password, std::string& error) {
    if (id.empty() || password.empty()) {
        error = "the id and the password must not be empty";
        return false;
    }
    // The dump is thrown away; it is run because it throws on a string that is not valid UTF-8.
    try {
        (void)nlohmann::json(std::string(id)).dump();
    } catch (const nlohmann::json::exception&) {
        error = "the id is not UTF-8 text";
        return false;
    }
    // Hashing is slow by design, so it is done before a connection is leased.
    const std::optional<std::string> hash = hashPassword(password);
    if (!hash) {
        error = "the password could not be hashed";
        return false;
    }
    try {
        withConnection([&](Database& db) {
            // For an id already there only the hash changes; created_at keeps its first value.
            db.execute(
                "INSERT INTO accounts (id, password_hash, created_at) VALUES ($1, $2, $3) "
                "ON CONFLICT (id) DO UPDATE SET password_hash = excluded.password_hash",
                {std::string(id), *hash, std::to_string(now())});
        });
        return true;
    } catch (const DatabaseError& e) {
        error = e.what();
        return false;
    }
}

// The lease ends once the hash is copied out, so the slow verification holds no connection.
Check MemberStore::check(std::string_view id, std::string_view password) {
    std::optional<std::string> hash;
    try {
        withConnection([&](Database& db) {
            const auto rows = db.query("SELECT password_hash FROM accounts WHERE id = $1", {std::string(id)});
            if (!rows.empty()) hash = rows.front()[0];
        });
    } catch (const DatabaseError&) { return Check::StorageError; }
    if (!hash) {
        // The same cost as a known id: timing does not tell which ids exist.
        static const std::string dummy = hashPassword("no account has this password").value_or(std::string());
        // The result is ignored on purpose: an unknown id is NoMatch whatever the password.
        verifyPassword(dummy, password);
        return Check::NoMatch;
    }
    // A stored value that is not a hash is the storage's trouble, so the user is not told that the
    // password is wrong.
    if (!isPasswordHash(*hash)) return Check::StorageError;
    return verifyPassword(*hash, password) ? Check::Match : Check::NoMatch;
}

// The session is cleared first and set only after its row is stored, so a caller never gets an old
// session or a token the database does not know.
Check MemberStore::signIn(std::string_view id, std::string_view password, std::optional<Session>& session) {
    session.reset();
    const Check result = check(id, password);
    if (result != Check::Match) return result;
    unsigned char bits[32];
    randombytes_buf(bits, sizeof bits);
    // With the default length, a sign-in at 1700000000 expires at 1700000000 + 2592000 =
    // 1702592000.
    Session made{hex(bits, sizeof bits), now() + sessionSeconds_};
    try {
        withConnection([&](Database& db) {
            // Expired sessions of this account go as it gets a new one, so the table stays small.
            db.execute("DELETE FROM sessions WHERE account_id = $1 AND expires_at <= $2",
                       {std::string(id), std::to_string(now())});
            // Not in one transaction with the DELETE: if this fails, only sessions that had
            // already expired are gone.
            db.execute("INSERT INTO sessions (token_hash, account_id, expires_at) VALUES ($1, $2, $3)",
                       {tokenHash(made.token), std::string(id), std::to_string(made.expiresAt)});
        });
    } catch (const DatabaseError&) { return Check::StorageError; }
    session = std::move(made);
    return Check::Match;
}

// accountId is written only for Valid. A storage failure leaves as DatabaseError, which sync()
// catches.
TokenCheck MemberStore::account(std::string_view token, std::string& accountId) {
    const std::string hash = tokenHash(token);
    return withConnection([&](Database& db) {
        const auto rows = db.query("SELECT account_id, expires_at FROM sessions WHERE token_hash = $1", {hash});
        if (rows.empty() || !rows.front()[0]) return TokenCheck::Unknown;
        // The expiry second itself no longer counts: with expires_at 1000 a token is valid at 999
        // and expired at 1000. signIn() clears old rows by the same rule.
        if (number(rows.front()[1]) <= now()) {
            // With the row gone, a second use of this token gives Unknown instead of Expired.
            db.execute("DELETE FROM sessions WHERE token_hash = $1", {hash});
            return TokenCheck::Expired;
        }
        accountId = *rows.front()[0];
        return TokenCheck::Valid;
    });
}

// Works without a transaction: the token and its owner are checked first, then a read, merge and
// conditional write are repeated until the write takes effect.
SyncResult MemberStore::sync(std::string_view token, std::string_view learner,
                             const progress_sync::SyncState& incoming) {
    SyncResult result{SyncResult::Outcome::StorageError, {}};
    try {
        std::string owner;
        // account() has given its lease back before the merge takes one, so a sync never holds two
        // connections.
        switch (account(token, owner)) {
            case TokenCheck::Unknown: result.outcome = SyncResult::Outcome::NoSession; return result;
            case TokenCheck::Expired: result.outcome = SyncResult::Outcome::ExpiredSession; return result;
            case TokenCheck::Valid: break;
        }
        if (owner != learner) {
            result.outcome = SyncResult::Outcome::OtherLearner;
            return result;
        }
        const std::string id(learner);
        // The review log kept and answered is its newest part only, so that neither the stored
        // state nor the answer grows past what a sync may carry.
        progress_sync::SyncState kept = incoming;
        progress_sync::KeepSyncedReviews(kept);
        withConnection([&](Database& db) {
            for (int attempt = 0; attempt < kMaxSyncAttempts; ++attempt) {
                // Read afresh on each try, since the row may have changed since the last one.
                const auto rows = db.query("SELECT state, revision FROM progress WHERE account_id = $1", {id});
                const std::string when = std::to_string(now());
                if (rows.empty()) {
                    const std::string text = progress_sync::ToJson(kept).dump();
                    // The count tells who made the row: 1 means this call did, 0 that another sync
                    // was faster.
                    if (db.execute("INSERT INTO progress (account_id, state, revision, updated_at) VALUES ($1, $2, 1, "
                                   "$3) ON CONFLICT (account_id) DO NOTHING",
                                   {id, text, when}) == 1) {
                        result = {SyncResult::Outcome::Merged, kept};
                        return;
                    }
                    continue;  // another sync made the row first: merge with it
                }
                std::string error;
                // Parsing with exceptions off turns bad text into a discarded value instead of a
                // throw. A state that does not read ends the sync as StorageError and is left as
                // it is, not overwritten by the incoming one.
                const auto stored =
                    progress_sync::FromJson(nlohmann::json::parse(rows.front()[0].value_or(""), nullptr, false), error);
                if (!stored) throw DatabaseError("the stored progress of an account does not read: " + error);
                progress_sync::SyncState merged = progress_sync::Merge(*stored, kept);
                // Trimmed again, because two trimmed logs merged can be longer than either.
                progress_sync::KeepSyncedReviews(merged);
                // An unchanged state needs no write, so repeating a sync leaves the revision
                // alone. Otherwise the revision guards the write: if two syncs both read 7, the
                // first sets 8, the second finds no row with 7, changes 0 rows, and merges again
                // with what the first stored.
                if (merged == *stored ||
                    db.execute("UPDATE progress SET state = $1, revision = revision + 1, updated_at = $2 "
                               "WHERE account_id = $3 AND revision = $4",
                               {progress_sync::ToJson(merged).dump(), when, id, *rows.front()[1]}) == 1) {
                    result = {SyncResult::Outcome::Merged, std::move(merged)};
                    return;
                }
            }
            throw DatabaseError("the progress of one account changed on every try");
        });
    } catch (const DatabaseError&) { result.outcome = SyncResult::Outcome::StorageError; }
    return result;
}

// No row gives an empty state. None stands for a storage failure and also for stored text that
// does not read.
std::optional<progress_sync::SyncState> MemberStore::progress(std::string_view accountId) {
    try {
        return withConnection([&](Database& db) -> std::optional<progress_sync::SyncState> {
            const auto rows = db.query("SELECT state FROM progress WHERE account_id = $1", {std::string(accountId)});
            if (rows.empty()) return progress_sync::SyncState{};
            std::string error;
            return progress_sync::FromJson(nlohmann::json::parse(rows.front()[0].value_or(""), nullptr, false), error);
        });
    } catch (const DatabaseError&) { return std::nullopt; }
}

std::optional<std::size_t> MemberStore::importAccountsFile(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    // The resolved path is the key in imports, so "accounts.json" and "./accounts.json" count as
    // one file.
    const std::string source = std::filesystem::weakly_canonical(file, ec).string();
    std::ifstream in(file, std::ios::binary);
    if (ec || !in) {
        error = "cannot read the accounts file " + file.string();
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json accounts = nlohmann::json::parse(text.str(), nullptr, false);
    if (accounts.is_discarded() || !accounts.is_object()) {
        error = "the accounts file " + file.string() + " is not a JSON object";
        return std::nullopt;
    }
    // The whole file is checked before the database is touched, so one bad entry means that
    // nothing is imported.
    for (const auto& [id, hash] : accounts.items()) {
        if (!hash.is_string() || !isPasswordHash(hash.get<std::string>())) {
            error = "the accounts file " + file.string() + " holds an entry that is not a password hash";
            return std::nullopt;
        }
    }
    try {
        return withConnection([&](Database& db) -> std::optional<std::size_t> {
            beginWriting(db);
            try {
                const std::string when = std::to_string(now());
                // Check and claim in one statement: 0 rows means the file was imported before. It
                // shares the transaction with the accounts, so a failed import also drops the
                // claim and can be tried again.
                if (db.execute("INSERT INTO imports (source, imported_at) VALUES ($1, $2) ON CONFLICT (source) DO "
                               "NOTHING",
                               {source, when}) == 0) {
                    db.execute("ROLLBACK");
                    return 0;
                }
                std::size_t copied = 0;
                // Each insert adds 1 for a new id and 0 for one already there: three entries with
                // one known id give 2.
                for (const auto& [id, hash] : accounts.items())
                    copied += db.execute(
                        "INSERT INTO accounts (id, password_hash, created_at) VALUES ($1, $2, $3) ON CONFLICT (id) "
                        "DO NOTHING",
                        {id, hash.get<std::string>(), when});
                db.execute("COMMIT");
                return copied;
            } catch (...) {
                rollbackQuietly(db);
                throw;
            }
        });
    } catch (const DatabaseError& e) {
        error = e.what();
        return std::nullopt;
    }
}

}  // namespace member
