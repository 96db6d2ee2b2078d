// The member service's one small data layer: a connection to SQLite (a file, no server to run) or
// to PostgreSQL (a "postgresql://" connection string, through libpq), both spoken to in the same
// SQL. Statements take their values as numbered parameters ($1, $2, ...) bound as text, never
// spliced into the statement; results come back as text. A connection is used by one thread at
// a time (ConnectionPool hands them out).
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace member {

// A statement failed or the connection is gone. The text names the failure, never a parameter
// (they can be password hashes or session hashes).
class DatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using Row = std::vector<std::optional<std::string>>;

class Database {
public:
    virtual ~Database() = default;
    // Rows of a query, or none for a statement that returns none; throws DatabaseError.
    virtual std::vector<Row> query(std::string_view sql, const std::vector<std::string>& params = {}) = 0;
    // The rows a statement changed; throws DatabaseError.
    virtual std::size_t execute(std::string_view sql, const std::vector<std::string>& params = {}) = 0;
    // "sqlite" or "postgresql", for the log and for the few lines where the two differ.
    virtual std::string_view kind() const = 0;
    // False once the connection is lost (the server went away): it is then dropped, not reused.
    virtual bool healthy() const { return true; }
};

// A PostgreSQL connection string (postgresql:// or postgres://), as opposed to a file name.
bool isPostgresUrl(std::string_view where);

// A new connection: PostgreSQL for a connection string, else SQLite on the file `where` (made,
// readable by its owner only, when missing). Throws DatabaseError, whose text never repeats a
// password the connection string may hold.
std::unique_ptr<Database> connect(const std::string& where);

// Runs `work` inside one transaction (BEGIN ... COMMIT); a throw rolls it back and passes on.
void inTransaction(Database& db, const std::function<void()>& work);

// Connections made as they are needed, up to `size`, each lent to one thread at a time.
class ConnectionPool {
public:
    ConnectionPool(std::string where, std::size_t size) : where_(std::move(where)), size_(size ? size : 1) {}

    class Lease {
    public:
        Lease(ConnectionPool& pool, std::unique_ptr<Database> db) : pool_(&pool), db_(std::move(db)) {}
        Lease(Lease&& other) noexcept : pool_(std::exchange(other.pool_, nullptr)), db_(std::move(other.db_)) {}
        Lease& operator=(Lease&&) = delete;
        ~Lease();
        Database& operator*() const { return *db_; }
        Database* operator->() const { return db_.get(); }
        // The connection failed: it is closed instead of going back into the pool.
        void discard() { db_.reset(); }

    private:
        ConnectionPool* pool_;
        std::unique_ptr<Database> db_;
    };

    // Waits while all `size` connections are lent. Throws DatabaseError when a new one fails.
    Lease lease();
    const std::string& where() const { return where_; }

private:
    void giveBack(std::unique_ptr<Database> db);

    std::string where_;
    std::size_t size_;
    std::mutex mutex_;
    std::condition_variable freed_;
    std::vector<std::unique_ptr<Database>> idle_;  // guarded by mutex_
    std::size_t lent_ = 0;                         // guarded by mutex_
};

}  // namespace member
