// A database of its own for one test: an SQLite file in a temporary folder, or a new database on
// the PostgreSQL server named by VK_TEST_POSTGRESQL_URL (a connection string to a database the
// user may create databases from, as scripts/postgres_cluster.sh prints), dropped afterwards.
// Without that variable the PostgreSQL cases are skipped with a message; CI sets it.
#pragma once

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tools/member_service/Database.h"

namespace membertest {

enum class Backend { Sqlite, Postgres };

inline const char* backendName(Backend backend) { return backend == Backend::Sqlite ? "Sqlite" : "Postgres"; }

inline const char* postgresUrl() {
    const char* url = std::getenv("VK_TEST_POSTGRESQL_URL");
    return url && *url ? url : nullptr;
}

inline constexpr const char* kNoPostgres =
    "VK_TEST_POSTGRESQL_URL is not set: the PostgreSQL cases need a server (.ci/run starts one with "
    "scripts/postgres_cluster.sh)";

class ScratchDatabase {
public:
    explicit ScratchDatabase(Backend backend) : backend_(backend) {
        static std::atomic<int> counter{0};
        const std::string name = "vk_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
        if (backend == Backend::Sqlite) {
            folder_ = std::filesystem::temp_directory_path() / name;
            std::filesystem::create_directories(folder_);
            where_ = (folder_ / "member.sqlite3").string();
            return;
        }
        const std::string base = postgresUrl();
        member::connect(base)->execute("CREATE DATABASE " + name);
        name_ = name;
        const std::size_t slash = base.rfind('/');
        const std::size_t query = base.find('?', slash);
        where_ = base.substr(0, slash + 1) + name + (query == std::string::npos ? "" : base.substr(query));
    }
    ~ScratchDatabase() {
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
        if (!name_.empty()) {
            try {
                member::connect(postgresUrl())->execute("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
            } catch (const member::DatabaseError&) {}
        }
    }
    ScratchDatabase(const ScratchDatabase&) = delete;
    ScratchDatabase& operator=(const ScratchDatabase&) = delete;

    const std::string& where() const { return where_; }
    Backend backend() const { return backend_; }

private:
    Backend backend_;
    std::filesystem::path folder_;
    std::string name_;
    std::string where_;
};

}  // namespace membertest
