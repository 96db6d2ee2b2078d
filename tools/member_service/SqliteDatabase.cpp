// SQLite: one file, opened in WAL mode so that readers never wait for the writer, with a busy
// timeout so that connections of one service (and a second program, such as add-account) take
// turns instead of failing.
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <string>

#include "tools/member_service/Database.h"

namespace member {

namespace {

// Owns one SQLite handle, opened with NOMUTEX: SQLite does not lock it, so only one thread may use
// it at a time.
class SqliteDatabase final : public Database {
public:
    // O_NOFOLLOW refuses a symbolic link as the file itself. An existing file keeps its content
    // and its mode, since 0600 applies only when the file is created.
    explicit SqliteDatabase(const std::string& file) {
        // Made by us, owner only, before SQLite opens it: it holds the password hashes.
        const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) throw DatabaseError("cannot open the database file " + file);
        ::close(fd);
        // No CREATE flag is needed: the file exists by now, and SQLite takes an empty one as a new
        // database. A failed open can still leave a handle, which is closed after its message is
        // copied.
        if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
            const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            throw DatabaseError("cannot open the database file " + file + ": " + why);
        }
        sqlite3_busy_timeout(db_, 10000);
        run("PRAGMA journal_mode=WAL", {}, nullptr);
        // SQLite leaves foreign keys unchecked unless each connection turns them on; without this
        // the REFERENCES clauses would have no effect.
        run("PRAGMA foreign_keys=ON", {}, nullptr);
    }
    ~SqliteDatabase() override { sqlite3_close(db_); }

    std::vector<Row> query(std::string_view sql, const std::vector<std::string>& params) override {
        std::vector<Row> rows;
        run(sql, params, &rows);
        return rows;
    }

    // sqlite3_changes counts the rows of the latest INSERT, UPDATE or DELETE. Other statements do
    // not reset it, so use the result only after one of those three.
    std::size_t execute(std::string_view sql, const std::vector<std::string>& params) override {
        run(sql, params, nullptr);
        return static_cast<std::size_t>(sqlite3_changes(db_));
    }

    std::string_view kind() const override { return "sqlite"; }

private:
    void run(std::string_view sql, const std::vector<std::string>& params, std::vector<Row>* rows) {
        sqlite3_stmt* statement = nullptr;
        // The length is passed, so sql needs no closing NUL. Only the first statement in the text
        // is compiled, hence one statement per call.
        if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) != SQLITE_OK)
            throw DatabaseError(std::string("a statement does not prepare: ") + sqlite3_errmsg(db_));
        struct Finalize {
            sqlite3_stmt* s;
            ~Finalize() { sqlite3_finalize(s); }
        } finalize{statement};
        // SQLite treats "$1" as a name, not a position, so the index is looked up: params[0] goes
        // to "$1" wherever it stands.
        for (std::size_t i = 0; i < params.size(); ++i) {
            std::string name(1, '$');
            name.append(std::to_string(i + 1));
            const int index = sqlite3_bind_parameter_index(statement, name.c_str());
            if (index == 0) continue;  // a parameter the statement does not use
            // Values are bound as text, and the column's type converts them: "3600" is stored and
            // compared as a number in a BIGINT column. SQLITE_TRANSIENT makes SQLite take its own
            // copy.
            if (sqlite3_bind_text(statement, index, params[i].data(), static_cast<int>(params[i].size()),
                                  SQLITE_TRANSIENT) != SQLITE_OK)
                throw DatabaseError(std::string("a value cannot be bound: ") + sqlite3_errmsg(db_));
        }
        for (;;) {
            const int step = sqlite3_step(statement);
            if (step == SQLITE_DONE) return;
            // A lock still held after the busy timeout also ends here.
            if (step != SQLITE_ROW) throw DatabaseError(std::string("a statement failed: ") + sqlite3_errmsg(db_));
            if (!rows) continue;
            Row row;
            for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                // Tested before the text is read, because sqlite3_column_text gives a null pointer
                // for NULL.
                if (sqlite3_column_type(statement, c) == SQLITE_NULL) {
                    row.emplace_back();
                    continue;
                }
                // The text is fetched before its length, so that the length is that of the
                // converted form: the integer 42 becomes "42" with 2 bytes.
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
                row.emplace_back(std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, c))));
            }
            rows->push_back(std::move(row));
        }
    }

    sqlite3* db_ = nullptr;
};

}  // namespace

std::unique_ptr<Database> connectSqlite(const std::string& file) { return std::make_unique<SqliteDatabase>(file); }

}  // namespace member
