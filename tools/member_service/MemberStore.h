// The member service's data: accounts, sessions and each learner's synced progress, in one
// database (Database.h) whose schema is made and moved forward by numbered migrations, the same
// for SQLite and PostgreSQL. Every call leases its own connection, so the store serves the
// service's workers at once; nothing is kept in memory between calls, so several services over
// one PostgreSQL see one state.
//
// Passwords are stored as salted Argon2id hashes (AccountStore.h's hashPassword). A session token
// is 256 random bits handed to the app once; only its hash (BLAKE2b) and its expiry are stored,
// so a copy of the database signs nobody in.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/sync/SyncState.h"
#include "tools/member_service/AccountStore.h"
#include "tools/member_service/Database.h"

namespace member {

// One schema step: applied once, in order, each in its own transaction with its number recorded.
struct Migration {
    int number;
    std::vector<std::string> statements;
};
const std::vector<Migration>& migrations();

struct Session {
    std::string token;       // 64 lower-case hex digits; never stored
    std::int64_t expiresAt;  // Unix seconds
};

enum class TokenCheck { Valid, Unknown, Expired };

struct SyncResult {
    enum class Outcome { Merged, NoSession, ExpiredSession, OtherLearner, StorageError } outcome;
    progress_sync::SyncState merged;  // for Merged: the state now stored
};

class MemberStore {
public:
    using Clock = std::function<std::int64_t()>;  // Unix seconds

    static constexpr std::int64_t kDefaultSessionSeconds = 30 * 24 * 3600;

    // Opens (without connecting yet) `where`: a PostgreSQL connection string or an SQLite file.
    // `connections`: at most this many at once (one per worker).
    MemberStore(std::string where, std::size_t connections, Clock clock = {},
                std::int64_t sessionSeconds = kDefaultSessionSeconds);

    // Connects and applies the migrations not yet applied; false with `error` when it cannot.
    // Several services starting at once on one PostgreSQL each apply none twice.
    bool migrate(std::string& error);
    // The migration numbers recorded in the database, in order.
    std::vector<int> appliedMigrations();

    // Adds the account or replaces its password (as AccountStore::add).
    bool addAccount(std::string_view id, std::string_view password, std::string& error);
    // As AccountStore::check: an unknown id costs a hash like a known one.
    Check check(std::string_view id, std::string_view password);
    // check(), and for a match a new session.
    Check signIn(std::string_view id, std::string_view password, std::optional<Session>& session);

    // The account a token belongs to while it has not expired; an expired one is removed.
    TokenCheck account(std::string_view token, std::string& accountId);

    // Merges `incoming` into the stored progress of `learner` if `token` is a live session of that
    // learner, and returns what is stored. A concurrent sync of the same learner is never lost:
    // the write only succeeds on the revision it read, else the merge is done again.
    SyncResult sync(std::string_view token, std::string_view learner, const progress_sync::SyncState& incoming);
    // The stored progress of an account (empty when none), or none when the storage fails.
    std::optional<progress_sync::SyncState> progress(std::string_view accountId);

    // Copies the accounts of an accounts file (AccountStore's JSON) into the database, once: the
    // file's path is recorded, and a second call for it does nothing. An id already in the
    // database keeps its password. The count of accounts copied, or none with `error`.
    std::optional<std::size_t> importAccountsFile(const std::filesystem::path& file, std::string& error);

private:
    std::int64_t now() const;
    template <class Work>
    auto withConnection(Work&& work);

    ConnectionPool pool_;
    Clock clock_;
    std::int64_t sessionSeconds_;
};

// The stored form of a token: its BLAKE2b-256 hash in hex.
std::string tokenHash(std::string_view token);

}  // namespace member
