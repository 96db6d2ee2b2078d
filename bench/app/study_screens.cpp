// The study screens, headless, on the fixture content of the tests (tests/support/StudyContent.h):
// - opening the vocabulary screen of a 40-entry chapter, from the request to the end of the frame
//   that shows it complete (goal: 5 ms or less);
// - a frame while an entry's sound sequence plays (repeat one, so it never ends), the whole
//   headless frame: screen logic, timed calls, layout and drawing (goal: 0.2 ms or less);
// - a frame of the culture player while it plays: time and heap allocations (goal: none), once the
//   shape cache knows the time display's texts (see BM_CulturePlayerFrame);
// - showing a quiz question: the old choices cleared, the next question laid out and the frame
//   that draws it (goal: 1 ms or less).
#include <benchmark/benchmark.h>

#include "app/state/GlobalState.h"
#include "app/state/UtilLocalStorage.h"
#include "app/study/CulturePeekController.h"
#include "app/study/ExerciseController.h"
#include "app/study/WordController.h"
#include "bench/app/FixtureCourseApp.h"
#include "bench/engine/AllocationCounter.h"
#include "engine/core/Engine.h"

namespace {

using StudyApp = FixtureCourseApp;

void BM_OpenWordScreen40Entries(benchmark::State& state) {
    StudyApp app;
    app.place(LOCATION::Word, 3);
    app.show(3);
    if (app.find<WordController>()->_listWordItem.size() != 40) {
        state.SkipWithError("the chapter does not have 40 entries");
        return;
    }
    for (auto _ : state) {
        app.place(LOCATION::Word, 3);
        app.show(3);
    }
}
BENCHMARK(BM_OpenWordScreen40Entries)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FrameWhileASoundSequencePlays(benchmark::State& state) {
    StudyApp app;
    app.place(LOCATION::Word, 1);
    app.show(3);
    WordController& screen = *app.find<WordController>();
    screen.OnToggleAudioLoop();  // repeat one: the sequence never ends
    screen.OnTouchBtnPlay();
    app.engine().runFrames(30);
    for (auto _ : state) app.engine().runFrame();
    if (!screen.btns.BtnPlay->find("Stop")->activeSelf()) state.SkipWithError("the sequence stopped");
}
BENCHMARK(BM_FrameWhileASoundSequencePlays)->Unit(benchmark::kMicrosecond);

void BM_CulturePlayerFrame(benchmark::State& state) {
    StudyApp app;
    app.place(LOCATION::Culture, 1);
    app.show(9);
    CulturePeekController& screen = *app.find<CulturePeekController>();
    screen.OnTouchConfirm(*app.engine().scenes().findByPath("Canvas/StudyArea/Bottom/BtnConfirm"));
    // One listen first: the text engine shapes each new "mm:ss" once and keeps it, so the first
    // pass through a recording fills the shape cache (two allocations a second); the frames
    // measured are those of a later listen.
    app.engine().runFor(72);
    screen.soundObj->setTime(1);
    app.engine().runFrames(2);
    std::size_t frames = 0, allocations = 0;
    for (auto _ : state) {
        const std::size_t before = bench::allocations.load();
        app.engine().runFrame();
        allocations += bench::allocations.load() - before;
        ++frames;
        // Keep it playing however long the run (the jump back is not a frame's work).
        if (screen.soundObj->time() > 70) screen.soundObj->setTime(1);
    }
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
    if (!screen.soundObj->isPlaying()) state.SkipWithError("the recording stopped");
}
BENCHMARK(BM_CulturePlayerFrame)->Unit(benchmark::kMicrosecond);

void BM_ShowQuizQuestion(benchmark::State& state) {
    StudyApp app;
    app.place(LOCATION::Synthesis, 2);  // six choice questions
    app.show(8);
    ExerciseController& quiz = *app.find<ExerciseController>();
    if (quiz._totalExercise != 6) {
        state.SkipWithError("the chapter does not have six questions");
        return;
    }
    for (auto _ : state) {
        // Back to a question of the chapter and shown again, as the next question is after a pause.
        quiz._currentIndex = static_cast<int>(state.iterations() % 6);
        quiz.ClearItems();
        quiz.SetExerciseInfo();
        app.engine().runFrame();
    }
}
BENCHMARK(BM_ShowQuizQuestion)->Unit(benchmark::kMicrosecond);

}  // namespace
