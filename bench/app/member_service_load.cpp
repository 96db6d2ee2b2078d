// The member service under load on loopback (goal: 1,000 sign-ins from 8 concurrent clients with
// no answer over 1 s, the hashing at libsodium's interactive limits), and the time of one hash.
// The service closes each connection after its answer (a kept-alive idle connection would be a
// slow client of its own), so each sign-in connects anew; it verifies an Argon2id hash for every
// sign-in, right or wrong. Counters are milliseconds.
#include <benchmark/benchmark.h>

#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "tools/member_service/AccountStore.h"
#include "tools/member_service/BoundedServer.h"
#include "tools/member_service/MemberService.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Nearest-rank percentile for p from 0 to 1; an empty list gives 0. It takes the list by value
// because it sorts it. With 50 values, p = 0.99 gives 0.99 * 49 + 0.5 = 49.01, so index 49, the
// largest.
double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Each hash is also timed by hand, because the percentiles need the single durations and not just
// the mean the library reports.
void BM_PasswordHash(benchmark::State& state) {
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = Clock::now();
        auto hash = member::hashPassword("a learner's password");
        times.push_back(ms(Clock::now() - start));
        benchmark::DoNotOptimize(hash);
    }
    state.counters["p50_ms"] = percentile(times, 0.5);
    state.counters["p99_ms"] = percentile(times, 0.99);
}
BENCHMARK(BM_PasswordHash)->Iterations(50)->Unit(benchmark::kMillisecond);

void BM_ThousandSignInsFromEightClients(benchmark::State& state) {
    std::string pattern = (fs::temp_directory_path() / "vk_bench_member_XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const fs::path folder = pattern;
    member::AccountStore store(folder / "accounts.json");
    std::string error;
    store.add("kim", "pa ss/#?", error);
    member::BoundedServer server(
        [&store](const member::RequestHead& request) { return member::answer(store, request, {}); },
        member::busyAnswer());
    std::string listenError;
    const int port = server.listen("127.0.0.1", 0, listenError);
    std::thread serving([&] { server.run(); });

    constexpr int kClients = 8;
    constexpr int kPerClient = 125;
    std::vector<double> latencies;
    int failures = 0;
    for (auto _ : state) {
        std::vector<std::vector<double>> perClient(kClients);
        std::atomic<int> failed{0};
        std::vector<std::thread> clients;
        for (int c = 0; c < kClients; ++c) {
            clients.emplace_back([&, c] {
                httplib::Client client("127.0.0.1", port);
                client.set_keep_alive(true);
                client.set_read_timeout(10, 0);
                for (int i = 0; i < kPerClient; ++i) {
                    // Every fourth attempt has a wrong password: both cost a hash.
                    const char* path = i % 4 == 3 ? "/api/member/security/kim/wrong/json"
                                                  : "/api/member/security/kim/pa%20ss%2F%23%3F/json";
                    const auto start = Clock::now();
                    auto answer = client.Get(path);
                    perClient[c].push_back(ms(Clock::now() - start));
                    if (!answer || answer->status != 200) ++failed;
                }
            });
        }
        for (auto& t : clients) t.join();
        for (auto& list : perClient) latencies.insert(latencies.end(), list.begin(), list.end());
        failures += failed.load();
    }
    server.requestStop();
    serving.join();
    fs::remove_all(folder);
    state.counters["p50_ms"] = percentile(latencies, 0.5);
    state.counters["p99_ms"] = percentile(latencies, 0.99);
    state.counters["max_ms"] = percentile(latencies, 1.0);
    state.counters["failed"] = failures;
    state.counters["answers"] = static_cast<double>(latencies.size());
}
BENCHMARK(BM_ThousandSignInsFromEightClients)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
