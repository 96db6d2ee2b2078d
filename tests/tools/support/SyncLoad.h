// Many learners syncing at once through the member service program itself, on loopback: the
// learners' accounts and sessions are put straight into the database (a sign-in each would
// measure Argon2id, not the sync), then `clients` threads sync every learner `rounds` times,
// each sync adding a step of its own and a higher score. Midway the service can be killed
// (SIGKILL: no chance to finish anything) and started again on the same port; clients retry
// what was not answered. At the end every acknowledged step and score must be in the database.
// Used by the load benchmark (bench/app/member_service_sync_load.cpp) and, small, by a test.
#pragma once

#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/sync/SyncStateJson.h"
#include "tests/tools/support/MemberServiceProcess.h"
#include "tools/member_service/AccountStore.h"
#include "tools/member_service/Database.h"
#include "tools/member_service/MemberService.h"
#include "tools/member_service/MemberStore.h"

namespace membertest {

struct SyncLoadPlan {
    std::string database;  // a connection string or an SQLite file, migrated or new
    fs::path scratch;      // for the service's output files
    int learners = 50;
    int clients = 4;
    int rounds = 2;
    bool restartMidway = true;
    int workers = 16;
};

struct SyncLoadResult {
    std::string error;                // empty when the run could be made
    std::vector<double> latenciesMs;  // of each acknowledged sync
    std::size_t acknowledged = 0;
    std::size_t retried = 0;  // attempts that got no answer (the service was down) or a 503
    std::size_t lost = 0;     // acknowledged steps or scores missing at the end
    bool restarted = false;
    double seconds = 0;
};

inline double percentileOf(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

inline int freeLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

// "serve" on `port` until stop(); started() once it prints that it listens.
class FixedPortService {
public:
    FixedPortService(const SyncLoadPlan& plan, int port, int generation)
        : out_(plan.scratch / ("serve-" + std::to_string(generation) + ".out")),
          err_(plan.scratch / ("serve-" + std::to_string(generation) + ".err")) {
        pid_ = spawn({"serve", "--database", plan.database, "--port", std::to_string(port), "--workers",
                      std::to_string(plan.workers)},
                     "/dev/null", out_, err_);
        for (int i = 0; i < 1000 && pid_ > 0 && !started_; ++i) {
            started_ = readAll(out_).find("listening on") != std::string::npos;
            if (!started_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    ~FixedPortService() { stop(SIGTERM); }
    bool started() const { return started_; }
    std::string err() const { return readAll(err_); }
    void stop(int signal) {
        if (pid_ <= 0) return;
        ::kill(pid_, signal);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = 0;
    }

private:
    fs::path out_, err_;
    pid_t pid_ = 0;
    bool started_ = false;
};

inline SyncLoadResult runSyncLoad(const SyncLoadPlan& plan) {
    using Clock = std::chrono::steady_clock;
    SyncLoadResult result;
    std::vector<std::string> tokens(static_cast<std::size_t>(plan.learners));
    try {
        member::MemberStore store(plan.database, 1);
        if (!store.migrate(result.error)) return result;
        const std::optional<std::string> hash = member::hashPassword("load-test password");
        auto db = member::connect(plan.database);
        std::mt19937_64 random(std::random_device{}());
        member::inTransaction(*db, [&] {
            for (int i = 0; i < plan.learners; ++i) {
                const std::string id = "learner" + std::to_string(i);
                db->execute(
                    "INSERT INTO accounts (id, password_hash, created_at) VALUES ($1, $2, 0) ON CONFLICT (id) "
                    "DO NOTHING",
                    {id, hash.value_or("")});
                char token[65];
                for (int k = 0; k < 64; k += 16)
                    std::snprintf(token + k, 17, "%016llx", static_cast<unsigned long long>(random()));
                tokens[static_cast<std::size_t>(i)] = token;
                db->execute("INSERT INTO sessions (token_hash, account_id, expires_at) VALUES ($1, $2, $3)",
                            {member::tokenHash(token), id, "9000000000"});
            }
        });
    } catch (const member::DatabaseError& e) {
        result.error = e.what();
        return result;
    }

    const int port = freeLoopbackPort();
    auto service = std::make_unique<FixedPortService>(plan, port, 0);
    if (!service->started()) {
        result.error = "the member service did not start: " + service->err();
        return result;
    }
    const std::size_t total = static_cast<std::size_t>(plan.learners) * static_cast<std::size_t>(plan.rounds);
    std::atomic<std::size_t> acknowledged{0}, retried{0};
    std::mutex merge;
    std::vector<double> latencies;
    std::atomic<bool> failed{false};
    const auto begin = Clock::now();

    std::thread restarter;
    if (plan.restartMidway) {
        restarter = std::thread([&] {
            while (acknowledged.load() < total / 2 && !failed.load())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            service->stop(SIGKILL);
            service = std::make_unique<FixedPortService>(plan, port, 1);
            result.restarted = service->started();
        });
    }
    std::vector<std::thread> clients;
    for (int c = 0; c < plan.clients; ++c) {
        clients.emplace_back([&, c] {
            httplib::Client client("127.0.0.1", port);
            client.set_connection_timeout(2, 0);
            client.set_read_timeout(10, 0);
            std::vector<double> mine;
            for (int round = 1; round <= plan.rounds && !failed.load(); ++round) {
                for (int learner = c; learner < plan.learners && !failed.load(); learner += plan.clients) {
                    progress_sync::SyncState step;
                    step.flags["1_1/round" + std::to_string(round)] = "done";
                    step.bestScores["1_1"] = round;
                    const std::string body = nlohmann::json{
                        {"learner", "learner" + std::to_string(learner)},
                        {"progress", progress_sync::ToJson(
                                         step)}}.dump();
                    const httplib::Headers headers{
                        {"Authorization", "Bearer " + tokens[static_cast<std::size_t>(learner)]}};
                    for (int attempt = 0;; ++attempt) {
                        const auto start = Clock::now();
                        const auto answer =
                            client.Post(member::kProgressPath.data(), headers, body, "application/json");
                        if (answer && answer->status == 200) {
                            mine.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                            ++acknowledged;
                            break;
                        }
                        if (answer && answer->status != 503) {
                            failed = true;  // a refusal: the run itself is wrong
                            break;
                        }
                        ++retried;
                        if (attempt > 2000) {
                            failed = true;
                            break;
                        }
                        std::this_thread::sleep_for(std::chrono::milliseconds(5));
                    }
                }
            }
            std::lock_guard lock(merge);
            latencies.insert(latencies.end(), mine.begin(), mine.end());
        });
    }
    for (auto& t : clients) t.join();
    if (restarter.joinable()) {
        failed = failed.load() || acknowledged.load() < total / 2;
        restarter.join();
    }
    result.seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    service.reset();
    result.latenciesMs = std::move(latencies);
    result.acknowledged = acknowledged.load();
    result.retried = retried.load();
    if (failed.load()) result.error = "a sync was refused or never answered";

    // Every learner acknowledged every round: all rounds' steps and the last round's score.
    member::MemberStore check(plan.database, 1);
    for (int learner = 0; learner < plan.learners; ++learner) {
        const auto stored = check.progress("learner" + std::to_string(learner));
        for (int round = 1; round <= plan.rounds; ++round)
            if (!stored || !stored->flags.count("1_1/round" + std::to_string(round))) ++result.lost;
        if (!stored || stored->bestScores.count("1_1") == 0 || stored->bestScores.at("1_1") != plan.rounds)
            ++result.lost;
    }
    return result;
}

}  // namespace membertest
