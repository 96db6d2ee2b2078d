// Opening a study screen costs the same however large the course: the vocabulary and the dialogue
// screen of travel chapter 1, headless, from the request to the end of the frame that shows them
// complete, with the course's own tables (1x) and with a copy whose study tables hold ten times
// the rows (10x: every category's chapters again as categories 7 to 60, the sound tables ten
// times over, the copies' translations left empty), generated into a temporary folder here. Each run opens the screen again and again
// in one process, as a learner goes back and forth; the first open of a run, which reads and
// indexes the tables, is counted apart (first_open_ms).
//
// Goal: the 10x open within 10 % of the 1x open (printed at the end with both figures).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/study/ScenarioController.h"
#include "app/study/WordController.h"
#include "bench/app/CourseApp.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneTree.h"

namespace {

namespace fs = std::filesystem;

constexpr int kScale = 10;

// The study tables the copy enlarges.
bool studyTable(const std::string& name) {
    for (const char* prefix : {"Word", "Grammar", "Exercise_", "CulturePeek_", "Scenario"})
        if (name.rfind(prefix, 0) == 0) return true;
    return false;
}

// One row a line, as the content folder keeps its tables: each row again with its category moved
// by 6, 12, ... (or, without a category, simply again).
void enlarge(const fs::path& from, const fs::path& to) {
    std::ifstream in(from);
    std::vector<std::string> head, rows, tail;
    enum { Head, Rows, Tail } part = Head;
    for (std::string line; std::getline(in, line);) {
        const auto start = line.find_first_not_of(' ');
        if (part == Rows && start != std::string::npos && line[start] == ']') part = Tail;
        if (part == Head) {
            head.push_back(line);
            if (line.find("\"dataArray\": [") != std::string::npos) part = Rows;
        } else if (part == Rows) {
            if (!line.empty() && line.back() == ',') line.pop_back();
            rows.push_back(line);
        } else {
            tail.push_back(line);
        }
    }
    static const std::regex translation(R"re(("[a-z]*translation[a-z]*":)"(?:[^"\\]|\\.)*")re");
    std::ofstream out(to);
    for (const auto& line : head) out << line << '\n';
    bool first = true;
    for (int copy = 0; copy < kScale; ++copy)
        for (std::string line : rows) {
            // The copies' translations are left empty: the dialogue table would not fit the
            // reader's 16 MiB otherwise, and nobody opens the copies' chapters.
            if (copy > 0) line = std::regex_replace(line, translation, "$1\"\"");
            if (const auto at = line.find("{\"category\":"); at != std::string::npos) {
                const std::size_t number = at + 12;
                const std::size_t end = line.find(',', number);
                const int category = std::stoi(line.substr(number, end - number));
                line.replace(number, end - number, std::to_string(category + 6 * copy));
            }
            out << (first ? "" : ",\n") << line;
            first = false;
        }
    out << '\n';
    for (const auto& line : tail) out << line << '\n';
}

// The course's data folder with its study tables at ten times their rows; the rest linked.
class EnlargedCourse {
public:
    EnlargedCourse() {
        std::string pattern = (fs::temp_directory_path() / "vk_bench_course10x_XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        folder_ = pattern;
        const fs::path data = VK_DATA_DIR;
        for (const auto& entry : fs::directory_iterator(data))
            if (entry.path().filename() != "Tables")
                fs::create_directory_symlink(entry.path(), folder_ / entry.path().filename());
        fs::create_directory(folder_ / "Tables");
        for (const auto& entry : fs::directory_iterator(data / "Tables")) {
            const std::string name = entry.path().filename().string();
            if (entry.path().extension() == ".json" && studyTable(name))
                enlarge(entry.path(), folder_ / "Tables" / name);
            else
                fs::create_symlink(entry.path(), folder_ / "Tables" / name);
        }
    }
    ~EnlargedCourse() {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    const fs::path& folder() const { return folder_; }

private:
    fs::path folder_;
};

const fs::path& courseFolder(int scale) {
    if (scale == 1) {
        static const fs::path data = VK_DATA_DIR;
        return data;
    }
    static const EnlargedCourse enlarged;
    return enlarged.folder();
}

// Mean open time by screen and scale, for the closing comparison.
std::map<std::pair<std::string, int>, double>& means() {
    static std::map<std::pair<std::string, int>, double> figures;
    return figures;
}

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

template <class Screen>
void openScreen(benchmark::State& state, const std::string& name, LOCATION location, int scene,
                bool (*complete)(Screen&)) {
    const int scale = int(state.range(0));
    CourseApp app(courseFolder(scale));
    app.place(location);
    const auto first = std::chrono::steady_clock::now();
    app.show(scene);
    const double firstMs = msSince(first);
    Screen* screen = app.find<Screen>();
    if (!screen || !complete(*screen)) {
        state.SkipWithError("the screen did not come up with its chapter");
        return;
    }
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        app.place(location);
        app.show(scene);
        total += msSince(start);
    }
    state.counters["first_open_ms"] = firstMs;
    means()[{name, scale}] = state.iterations() ? total / double(state.iterations()) : 0;
}

void BM_OpenWordScreen(benchmark::State& state) {
    openScreen<WordController>(state, "word", LOCATION::Word, 3,
                               [](WordController& s) { return !s._listWordItem.empty(); });
}
BENCHMARK(BM_OpenWordScreen)->Arg(1)->Arg(kScale)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_OpenDialogueScreen(benchmark::State& state) {
    openScreen<ScenarioController>(state, "dialogue", LOCATION::Scenario, 6,
                                   [](ScenarioController& s) { return !s._scenarioData->empty(); });
}
BENCHMARK(BM_OpenDialogueScreen)->Arg(1)->Arg(kScale)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const char* name : {"word", "dialogue"}) {
        const auto one = means().find({name, 1}), ten = means().find({name, kScale});
        if (one == means().end() || ten == means().end() || one->second <= 0) continue;
        std::printf("%-9s screen opens in %.2f ms at 1x, %.2f ms at 10x: %+.1f %% (goal: within 10 %%)\n", name,
                    one->second, ten->second, (ten->second / one->second - 1) * 100);
    }
    return 0;
}
