// The review deck's costs on a real database file.
//
// Goal: counting the cards due in a deck of 2,000 cards takes at most 1 ms. Goal: answering a
// card (scheduling it and writing card and log line in one transaction, commit included) takes
// at most 2 ms on a normal disk. The database goes into the folder named by VK_BENCH_DIR, else
// the current folder (a temporary folder may be in memory, which would hide the commit's cost).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "app/review/ReviewStore.h"
#include "app/review/UtcTime.h"

namespace {

constexpr int deckSize = 2000;
const std::int64_t start = *review::parseUtcTime("2027-01-04T09:00:00Z");

class Deck {
public:
    Deck() {
        const char* dir = std::getenv("VK_BENCH_DIR");
        std::random_device random;
        folder_ = std::filesystem::path(dir ? dir : ".") / ("vk_review_bench_" + std::to_string(random()));
        std::filesystem::create_directories(folder_);
        store_ = review::ReviewStore::open(folder_ / "Review.offline.sqlite");
        // A deck as a learner has it after a few months: cards answered on different days,
        // so that their due times spread over the weeks ahead.
        std::mt19937 pick(3);
        for (int i = 0; i < deckSize; ++i) {
            const std::string id = "word:1:" + std::to_string(i % 72) + ":" + std::to_string(i);
            const std::int64_t when = start + static_cast<std::int64_t>(pick() % 90) * 86400;
            store_->answer(id, review::CardKind::WordToMeaning, when, static_cast<review::Rating>(1 + pick() % 4));
        }
    }
    ~Deck() {
        store_.reset();
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }
    review::ReviewStore& store() { return *store_; }

private:
    std::filesystem::path folder_;
    std::unique_ptr<review::ReviewStore> store_;
};

void BM_DueCount2000(benchmark::State& state) {
    Deck deck;
    const std::int64_t now = start + 100 * 86400;
    int due = 0;
    for (auto _ : state) {
        due = deck.store().dueCount(now);
        benchmark::DoNotOptimize(due);
    }
    state.counters["due"] = due;
}
BENCHMARK(BM_DueCount2000)->Unit(benchmark::kMicrosecond);

void BM_AnswerCard(benchmark::State& state) {
    Deck deck;
    std::int64_t now = start + 100 * 86400;
    int i = 0;
    for (auto _ : state) {
        const std::string id = "word:1:" + std::to_string(i % 72) + ":" + std::to_string(i % deckSize);
        auto card = deck.store().answer(id, review::CardKind::WordToMeaning, ++now, review::Rating::Good);
        benchmark::DoNotOptimize(card);
        ++i;
    }
}
BENCHMARK(BM_AnswerCard)->Unit(benchmark::kMicrosecond);

}  // namespace
