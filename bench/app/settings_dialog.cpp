// Opening the settings dialog from the category screen, headless (goal: 5 ms or less in a release
// build): timed from the tap on the settings button (CallSettings) to the end of the first frame
// in which the shown dialog makes no new nodes, moves none and lays nothing out. The first
// opening on a screen starts the settings screen, which makes its three nested dialogs; later
// openings only show it again. Each run opens a freshly loaded category screen.
#include <benchmark/benchmark.h>

#include <memory>
#include <tuple>

#include "app/layouts/Scenes.h"
#include "app/navigation/ModalController.h"
#include "app/navigation/Navigation.h"
#include "app/navigation/Scene.h"
#include "app/navigation/UtilHeaderController.h"
#include "app/settings/SettingsController.h"
#include "app/state/GlobalState.h"
#include "app/state/RecordStore.h"
#include "bench/app/ReturningLearner.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneTree.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiInstall.h"
#include "tests/support/AppStateReset.h"

namespace {

// Frames until one passes that builds, moves and lays out nothing.
int settle(engine::Engine& engine) {
    auto* layout = engine.findService<engine::ui::LayoutRebuilder>();
    auto mark = [&] {
        return std::tuple(engine.scenes().nodeCount(), engine.scenes().structureRevision(), layout->rebuildCount());
    };
    int frames = 0;
    for (auto before = mark(); frames < 600; ++frames) {
        engine.runFrame();
        auto now = mark();
        if (now == before) break;
        before = now;
    }
    return frames + 1;
}

void BM_OpenSettingsDialog(benchmark::State& state) {
    const bool first = state.range(0) == 1;
    ReturningLearner learner("vk_bench_settings_", 2);
    apptest::resetAppState();
    engine::Log::setConsoleLevel(engine::LogLevel::Warning);
    auto fonts = engine::text::FontLibrary::open(engine::text::FontLibrary::defaultRegularPath(),
                                                 engine::text::FontLibrary::defaultBoldPath());
    if (!fonts) {
        state.SkipWithError("no fonts");
        return;
    }
    RecordStore store(learner.folder());
    auto engine = std::make_unique<engine::Engine>(engine::EngineConfig{VK_DATA_DIR},
                                                   std::make_unique<engine::HeadlessBackend>());
    engine::ui::install(*engine, *fonts);
    registerScenes(*engine);
    engine->scenes().loadScene(0);
    while (engine->scenes().activeSceneNumber() != 1) engine->runFrame();
    settle(*engine);
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        UtilHeaderController* header = UtilHeaderController::Instance();
        if (first || !header) {
            engine->scenes().loadScene(1);
            engine->runFrame();
            settle(*engine);
            header = UtilHeaderController::Instance();
        } else if (header->_modalController) {
            header->_modalController->OnHide(*header->_modalController->modal);
            settle(*engine);
        }
        state.ResumeTiming();
        header->CallSettings();
        frames += settle(*engine);
        state.PauseTiming();
        const auto content =
            header->_modalController ? header->_modalController->contentInstance() : engine::Handle<engine::Node>();
        SettingsController* settings = nullptr;
        if (content)
            for (const auto& child : content->children())
                if (!settings) settings = child->getComponent<SettingsController>();
        if (!settings || !settings->loginModal() || !settings->dropdownModal()) {
            state.SkipWithError("the settings screen did not start");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    engine.reset();
    apptest::resetAppState();
}
BENCHMARK(BM_OpenSettingsDialog)->Arg(1)->Arg(0)->ArgName("first")->Unit(benchmark::kMillisecond);

}  // namespace
