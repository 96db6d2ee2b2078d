/*
 * Chooses the backend from the form of the address, wraps work in a transaction, and lends out
 * pooled connections. lease reuses an idle connection or opens one, and the Lease's destructor
 * returns it through giveBack. Both keep lent_ in step under the mutex.
 */
#include "tools/member_service/Database.h"

namespace member {

bool isPostgresUrl(std::string_view where) {
    return where.rfind("postgresql://", 0) == 0 || where.rfind("postgres://", 0) == 0;
}

std::unique_ptr<Database> connectSqlite(const std::string& file);
std::unique_ptr<Database> connectPostgres(const std::string& url);

std::unique_ptr<Database> connect(const std::string& where) {
    return isPostgresUrl(where) ? connectPostgres(where) : connectSqlite(where);
}

void inTransaction(Database& db, const std::function<void()>& work) {
    db.execute("BEGIN");
    try {
        work();
        db.execute("COMMIT");
    } catch (...) {
        try {
            db.execute("ROLLBACK");
        } catch (const DatabaseError&) {}  // a connection that is gone has rolled back already
        throw;
    }
}

ConnectionPool::Lease::~Lease() {
    if (pool_) pool_->giveBack(std::move(db_));
}

ConnectionPool::Lease ConnectionPool::lease() {
    std::unique_lock lock(mutex_);
    freed_.wait(lock, [this] { return !idle_.empty() || lent_ < size_; });
    // Counted before the lock is released, so other threads cannot pass size_ while this one
    // connects; a failed connect gives the place back.
    ++lent_;
    if (!idle_.empty()) {
        std::unique_ptr<Database> db = std::move(idle_.back());
        idle_.pop_back();
        return Lease(*this, std::move(db));
    }
    lock.unlock();
    try {
        return Lease(*this, connect(where_));
    } catch (...) {
        std::lock_guard relock(mutex_);
        --lent_;
        freed_.notify_one();
        throw;
    }
}

void ConnectionPool::giveBack(std::unique_ptr<Database> db) {
    std::lock_guard lock(mutex_);
    --lent_;
    // Null after discard: the place is freed, and a later lease connects anew.
    if (db) idle_.push_back(std::move(db));
    freed_.notify_one();
}

}  // namespace member
