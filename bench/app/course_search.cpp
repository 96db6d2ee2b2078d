// One keystroke of the course search over the shipped course (72 chapters of words and grammar):
// the index's answer to what is typed so far, for the typing of a Korean word syllable by syllable
// (ㅊ, 추, 출, 춝, 출그, 출근), initials, and a meaning in English, Russian and Vietnamese, each
// with the rows the screen would show. Goal: at most 2 ms per keystroke. Beside it: the whole
// headless frame of a keystroke on the search screen (the old rows gone, up to 40 new ones made,
// laid out and drawn), and the index's one-time build.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/content/LanguageTables.h"
#include "app/search/SearchController.h"
#include "app/search/SearchIndex.h"
#include "app/state/GlobalState.h"
#include "app/state/StartupTables.h"
#include "bench/app/CourseApp.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneTree.h"

namespace {

struct Course {
    WordTables words;
    GrammarTables grammar;
};

const Course& course(LANGCODE lang) {
    static const Course english{LoadWordTables(VK_DATA_DIR, LANGCODE::ENG),
                                LoadGrammarTables(VK_DATA_DIR, LANGCODE::ENG)};
    static const Course russian{LoadWordTables(VK_DATA_DIR, LANGCODE::RUS),
                                LoadGrammarTables(VK_DATA_DIR, LANGCODE::RUS)};
    static const Course vietnamese{LoadWordTables(VK_DATA_DIR, LANGCODE::VNM),
                                   LoadGrammarTables(VK_DATA_DIR, LANGCODE::VNM)};
    return lang == LANGCODE::RUS ? russian : lang == LANGCODE::VNM ? vietnamese : english;
}

void BM_SearchIndexBuild(benchmark::State& state) {
    const Course& c = course(LANGCODE::ENG);
    std::size_t entries = 0;
    for (auto _ : state) {
        SearchIndex index(c.words, c.grammar, LANGCODE::ENG);
        entries = index.entries().size();
        benchmark::DoNotOptimize(index);
    }
    state.counters["entries"] = static_cast<double>(entries);
}
BENCHMARK(BM_SearchIndexBuild)->Unit(benchmark::kMillisecond);

// One iteration is one keystroke: the queries are typed in turn.
void keystrokes(benchmark::State& state, LANGCODE lang, std::vector<std::string> typed) {
    const Course& c = course(lang);
    const SearchIndex index(c.words, c.grammar, lang);
    std::size_t next = 0, hits = 0;
    for (auto _ : state) {
        auto found = index.find(typed[next], SearchController::kMaxResults);
        hits += found.size();
        benchmark::DoNotOptimize(found);
        next = (next + 1) % typed.size();
    }
    state.counters["entries"] = static_cast<double>(index.entries().size());
    state.counters["hits_per_keystroke"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void BM_SearchKoreanTyping(benchmark::State& state) {
    keystrokes(state, LANGCODE::ENG, {"ㅊ", "추", "출", "춝", "출그", "출근"});
}
BENCHMARK(BM_SearchKoreanTyping)->Unit(benchmark::kMicrosecond);

void BM_SearchInitials(benchmark::State& state) { keystrokes(state, LANGCODE::ENG, {"ㅎ", "ㅎㄱ", "ㅎㄱㅇ"}); }
BENCHMARK(BM_SearchInitials)->Unit(benchmark::kMicrosecond);

void BM_SearchEnglishMeaning(benchmark::State& state) { keystrokes(state, LANGCODE::ENG, {"w", "wo", "wor", "work"}); }
BENCHMARK(BM_SearchEnglishMeaning)->Unit(benchmark::kMicrosecond);

void BM_SearchRussianMeaning(benchmark::State& state) {
    keystrokes(state, LANGCODE::RUS, {"р", "ра", "раб", "рабо", "работ"});
}
BENCHMARK(BM_SearchRussianMeaning)->Unit(benchmark::kMicrosecond);

void BM_SearchVietnameseMeaning(benchmark::State& state) {
    keystrokes(state, LANGCODE::VNM, {"n", "ng", "nga", "ngay", "ngay ", "ngay d", "ngay da", "ngay dau"});
}
BENCHMARK(BM_SearchVietnameseMeaning)->Unit(benchmark::kMicrosecond);

// The search screen over the category screen of a returning English learner, on the shipped course.
class SearchApp : public CourseApp {
public:
    SearchApp() : CourseApp(VK_DATA_DIR) {
        GlobalState::gProgress->Location = static_cast<int>(LOCATION::Category);
        engine().scenes().loadScene(static_cast<int>(LOCATION::Category));
        engine().runFrames(5);
        if (!SearchController::Open(engine())) std::abort();
        engine().runFrames(3);
    }
    SearchController& screen() { return *SearchController::Current(engine()); }
};

void BM_SearchScreenKeystroke(benchmark::State& state) {
    SearchApp app;
    const std::vector<std::string> typed{"ㅊ", "추", "출", "춝", "출그", "출근", "w", "wo", "wor", "work"};
    std::size_t next = 0;
    // The shapes of the rows' texts are cached after the first round, as they are after a
    // learner's first searches.
    for (const std::string& query : typed) {
        app.screen().field->setText(query);
        app.engine().runFrame();
    }
    for (auto _ : state) {
        app.screen().field->setText(typed[next]);
        app.engine().runFrame();
        next = (next + 1) % typed.size();
    }
    state.counters["rows"] = static_cast<double>(app.screen().results->childCount());
}
BENCHMARK(BM_SearchScreenKeystroke)->Unit(benchmark::kMicrosecond);

}  // namespace
