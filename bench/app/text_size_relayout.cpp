// Relaying out a screen after a change of the text size: the vocabulary screen of a 40-entry
// chapter (fixture content, tests/support/StudyContent.h), headless, the whole frame after the
// scale changes between 100 % and 150 % (every text measured and laid out again, best fit where
// the larger size does not fit) (goal: 5 ms or less).
#include <benchmark/benchmark.h>

#include "app/state/GlobalState.h"
#include "app/state/UtilLocalStorage.h"
#include "app/study/WordController.h"
#include "bench/app/FixtureCourseApp.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using StudyApp = FixtureCourseApp;

void BM_TextSizeChangeRelayout(benchmark::State& state) {
    StudyApp app;
    app.place(LOCATION::Word, 3);
    app.show(3);
    auto* ui = engine::ui::UiSystem::find(app.engine());
    // The texts must really grow, or the loop measures nothing.
    engine::ui::Text* text = app.find<engine::ui::Text>();
    const std::uint64_t before = text ? text->layoutRevision() : 0;
    ui->setTextScale(1.5f);
    app.engine().runFrame();
    if (!text || text->layoutRevision() == before) {
        state.SkipWithError("the texts were not laid out again");
        return;
    }
    ui->setTextScale(1.0f);
    app.engine().runFrame();
    bool large = false;
    for (auto _ : state) {
        large = !large;
        ui->setTextScale(large ? 1.5f : 1.0f);
        app.engine().runFrame();
    }
}
BENCHMARK(BM_TextSizeChangeRelayout)->Unit(benchmark::kMillisecond);

}  // namespace
