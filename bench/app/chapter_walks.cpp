// The process's resident memory over a long session: 80 chapter walks in one headless process on
// the course's tables, each walk opening a chapter's study list and every step screen of it in
// turn (vocabulary, grammar, warm-up quiz, dialogue, true/false quiz, final quiz, culture), the
// chapters taken in course order. Resident size after each walk, from /proc/self/statm.
//
// Goal: flat within 1 MiB from the 10th walk (every screen and table met once) to the 80th;
// printed with the growth per walk.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "bench/app/CourseApp.h"

namespace {

double residentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_EightyChapterWalks(benchmark::State& state) {
    constexpr int kWalks = 80;
    constexpr int kSettled = 10;
    const std::pair<LOCATION, int> steps[] = {
        {LOCATION::StudyList, 2}, {LOCATION::Word, 3}, {LOCATION::Grammar, 4},   {LOCATION::PriorLearn, 5},
        {LOCATION::Scenario, 6},  {LOCATION::OX, 7},   {LOCATION::Synthesis, 8}, {LOCATION::Culture, 9},
    };
    for (auto _ : state) {
        CourseApp app(VK_DATA_DIR);
        std::vector<double> resident;
        for (int walk = 0; walk < kWalks; ++walk) {
            const int category = walk / 12 % 6 + 1, chapter = walk % 12 + 1;
            for (const auto& [location, scene] : steps) {
                app.place(location, category, chapter);
                app.show(scene);
            }
            resident.push_back(residentMiB());
            if (std::getenv("VK_BENCH_WALKS")) std::printf("shapes %zu\n", app.fonts().cachedShapeCount());
        }
        const double growth = resident.back() - resident[kSettled - 1];
        state.counters["rss_after_first_MiB"] = resident.front();
        state.counters["rss_after_10_MiB"] = resident[kSettled - 1];
        state.counters["rss_after_80_MiB"] = resident.back();
        state.counters["growth_10_to_80_MiB"] = growth;
        state.counters["growth_per_walk_kB"] = growth * 1024 / (kWalks - kSettled);
        if (std::getenv("VK_BENCH_WALKS"))
            for (int walk = 0; walk < kWalks; ++walk) std::printf("%d %.3f\n", walk + 1, resident[walk]);
        std::printf(
            "\nresident size: %.1f MiB after the first walk, %.1f MiB after the 10th, %.1f MiB after the 80th: "
            "%+.2f MiB (%+.1f kB a walk; goal: within 1 MiB)\n\n",
            resident.front(), resident[kSettled - 1], resident.back(), growth, growth * 1024 / (kWalks - kSettled));
    }
}
BENCHMARK(BM_EightyChapterWalks)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
