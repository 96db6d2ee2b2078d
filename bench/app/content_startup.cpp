// Start-up cost of the content: the five start-up tables read from the shipped data and the
// global state built from them (goal: 5 ms or less in a release build).
#include <benchmark/benchmark.h>

#include "app/content/ContentSet.h"
#include "app/state/GlobalState.h"
#include "app/state/StartupTables.h"
#include "tests/support/AppStateReset.h"

namespace {

void StartupTablesIntoGlobalState(benchmark::State& state) {
    for (auto _ : state) {
        const StartupTables tables = LoadStartupTables(VK_DATA_DIR);
        InstallStartupTables(tables);
        benchmark::DoNotOptimize(GlobalState::gLocationDictionary.size());
    }
    apptest::resetAppState();
}
BENCHMARK(StartupTablesIntoGlobalState)->Unit(benchmark::kMicrosecond);

// Every table of the content set, as the content tool reads it.
void WholeContentSet(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<TableProblem> problems;
        ProblemSink sink(problems);
        const ContentSet set = LoadContentSet(VK_DATA_DIR, sink);
        benchmark::DoNotOptimize(set.chapters.dataArray->size());
    }
}
BENCHMARK(WholeContentSet)->Unit(benchmark::kMicrosecond);

// The content tool's check as the start runs it: every other table read, the whole set checked
// (pictures and sounds not looked for).
void StartupContentCheck(benchmark::State& state) {
    const StartupTables tables = LoadStartupTables(VK_DATA_DIR);
    for (auto _ : state) {
        const std::vector<TableProblem> problems = CheckStartupContent(tables, VK_DATA_DIR);
        benchmark::DoNotOptimize(problems.size());
    }
}
BENCHMARK(StartupContentCheck)->Unit(benchmark::kMicrosecond);

}  // namespace
