// The member service's sync under load on loopback, against PostgreSQL (goal: p99 of a sync at
// most 100 ms): 1,000 learners syncing from 16 clients, three rounds each, the service killed
// (SIGKILL) midway and started again, and every acknowledged sync checked in the database at the
// end (counter "lost", which must be 0). Counters are milliseconds. The server is named by
// VK_BENCH_POSTGRESQL_URL (or VK_TEST_POSTGRESQL_URL), for example one made for the run:
//
//   url=$(scripts/postgres_cluster.sh start /tmp/vk-pg) && VK_BENCH_POSTGRESQL_URL=$url build/release/bench/bench_member_service_sync_load; scripts/postgres_cluster.sh stop /tmp/vk-pg
//
// VK_BENCH_LEARNERS and VK_BENCH_CLIENTS change the size.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "tests/tools/support/SyncLoad.h"

namespace {

namespace fs = std::filesystem;

int fromEnvironment(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && std::atoi(text) > 0 ? std::atoi(text) : fallback;
}

void BM_ThousandLearnersSyncFromSixteenClients(benchmark::State& state) {
    const char* url = std::getenv("VK_BENCH_POSTGRESQL_URL");
    if (!url || !*url) url = std::getenv("VK_TEST_POSTGRESQL_URL");
    if (!url || !*url) {
        state.SkipWithError("set VK_BENCH_POSTGRESQL_URL to a PostgreSQL server (scripts/postgres_cluster.sh)");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        const std::string name = "vk_bench_sync_" + std::to_string(::getpid());
        const std::string base = url;
        try {
            member::connect(base)->execute("DROP DATABASE IF EXISTS " + name + " WITH (FORCE)");
            member::connect(base)->execute("CREATE DATABASE " + name);
        } catch (const member::DatabaseError& e) {
            state.SkipWithError(e.what());
            return;
        }
        std::string pattern = (fs::temp_directory_path() / "vk_bench_sync_XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            state.SkipWithError("no temporary folder");
            return;
        }
        membertest::SyncLoadPlan plan;
        plan.database = base.substr(0, base.rfind('/') + 1) + name;
        plan.scratch = pattern;
        plan.learners = fromEnvironment("VK_BENCH_LEARNERS", 1000);
        plan.clients = fromEnvironment("VK_BENCH_CLIENTS", 16);
        plan.rounds = 3;
        plan.workers = 16;
        state.ResumeTiming();
        const membertest::SyncLoadResult result = membertest::runSyncLoad(plan);
        state.PauseTiming();
        fs::remove_all(plan.scratch);
        member::connect(base)->execute("DROP DATABASE IF EXISTS " + name + " WITH (FORCE)");
        if (!result.error.empty()) {
            state.SkipWithError(result.error.c_str());
            return;
        }
        state.counters["syncs"] = static_cast<double>(result.acknowledged);
        state.counters["p50_ms"] = membertest::percentileOf(result.latenciesMs, 0.5);
        state.counters["p99_ms"] = membertest::percentileOf(result.latenciesMs, 0.99);
        state.counters["max_ms"] = membertest::percentileOf(result.latenciesMs, 1.0);
        state.counters["syncs_per_s"] = static_cast<double>(result.acknowledged) / result.seconds;
        state.counters["retried"] = static_cast<double>(result.retried);
        state.counters["restarted"] = result.restarted ? 1 : 0;
        state.counters["lost"] = static_cast<double>(result.lost);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ThousandLearnersSyncFromSixteenClients)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
