// PostgreSQL through libpq: every statement with its values as separate text parameters
// (PQexecParams), so no value is ever part of the SQL text.
#include <libpq-fe.h>

#include <cstdlib>
#include <string>

#include "tools/member_service/Database.h"

namespace member {

namespace {

// libpq's messages end in a line break and may run over several lines; the first is enough for an
// error text. Null gives an empty text.
std::string firstLine(const char* message) {
    std::string text = message ? message : "";
    if (const std::size_t end = text.find('\n'); end != std::string::npos) text.resize(end);
    return text;
}

// Owns one libpq connection from constructor to destructor. Transactions are not tracked: BEGIN,
// COMMIT and ROLLBACK pass through run() like other statements.
class PostgresDatabase final : public Database {
public:
    explicit PostgresDatabase(const std::string& url) : connection_(PQconnectdb(url.c_str())) {
        // libpq returns null only when memory runs out; a failed connection is still an object
        // that must be freed. The message lives inside it, so it is copied before PQfinish, and
        // the destructor does not run after a throw from here.
        if (!connection_ || PQstatus(connection_) != CONNECTION_OK) {
            // libpq's message names the host and the failure, never the password.
            const std::string why = connection_ ? firstLine(PQerrorMessage(connection_)) : "out of memory";
            PQfinish(connection_);
            throw DatabaseError("cannot connect to PostgreSQL: " + why);
        }
        // By default libpq prints notices to stderr, such as the one for CREATE TABLE IF NOT
        // EXISTS when the table is there.
        PQsetNoticeProcessor(
            connection_, [](void*, const char*) {}, nullptr);
    }
    ~PostgresDatabase() override { PQfinish(connection_); }

    std::vector<Row> query(std::string_view sql, const std::vector<std::string>& params) override {
        std::vector<Row> rows;
        run(sql, params, &rows);
        return rows;
    }

    std::size_t execute(std::string_view sql, const std::vector<std::string>& params) override {
        return run(sql, params, nullptr);
    }

    std::string_view kind() const override { return "postgresql"; }
    // Asks libpq for the state it last saw, without contacting the server. A connection inside a
    // failed transaction still counts as healthy.
    bool healthy() const override { return PQstatus(connection_) == CONNECTION_OK; }

private:
    std::size_t run(std::string_view sql, const std::vector<std::string>& params, std::vector<Row>* rows) {
        std::vector<const char*> values;
        for (const std::string& p : params) values.push_back(p.c_str());
        const std::string text(sql);
        // The pointers in values borrow from params, which outlives the call. With no types given
        // the server infers them, so the text "42" fits a BIGINT column; the final 0 asks for
        // results as text.
        PGresult* result = PQexecParams(connection_, text.c_str(), static_cast<int>(values.size()), nullptr,
                                        values.data(), nullptr, nullptr, 0);
        // Frees the result on each way out, including the throw below; PQclear accepts null.
        struct Clear {
            PGresult* r;
            ~Clear() { PQclear(r); }
        } clear{result};
        const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
        // BEGIN or a plain INSERT gives COMMAND_OK, a SELECT gives TUPLES_OK even with no rows.
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
            throw DatabaseError("a statement failed: " + firstLine(PQerrorMessage(connection_)));
        if (rows && status == PGRES_TUPLES_OK) {
            for (int r = 0; r < PQntuples(result); ++r) {
                Row row;
                for (int c = 0; c < PQnfields(result); ++c) {
                    // PQgetvalue returns an empty string for NULL too, so only this test keeps the
                    // two apart.
                    if (PQgetisnull(result, r, c))
                        row.emplace_back();
                    else
                        row.emplace_back(
                            std::string(PQgetvalue(result, r, c), static_cast<std::size_t>(PQgetlength(result, r, c))));
                }
                rows->push_back(std::move(row));
            }
        }
        // The count comes as text: "1" for one inserted row, "0" when ON CONFLICT DO NOTHING
        // skipped it, and empty for BEGIN or CREATE TABLE, which becomes 0.
        const char* changed = PQcmdTuples(result);
        return changed && *changed ? std::strtoull(changed, nullptr, 10) : 0;
    }

    PGconn* connection_;
};

}  // namespace

std::unique_ptr<Database> connectPostgres(const std::string& url) { return std::make_unique<PostgresDatabase>(url); }

}  // namespace member
