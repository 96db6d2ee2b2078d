// A scene change as the window shows it: the category screen to a study list and back, with the
// software renderer drawing every frame in SDL's offscreen driver at the default window size, the
// way a learner's tap costs CPU (goal: 3 ms or less in all, each screen drawn once when it is
// complete). Timed from the tap or back key to the end of the frame that shows the new screen
// complete; the counter "drawn" says how many full frames the renderer drew on the way.
//
// Also opening the settings dialog on the category screen, drawn the same way (goal: 8 ms of CPU
// or less), the first opening on a freshly loaded screen (which builds the settings screen and its
// three nested dialogs) and a later one (which shows it again).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <tuple>

#include "app/layouts/Scenes.h"
#include "app/navigation/ModalController.h"
#include "app/navigation/Navigation.h"
#include "app/navigation/Scene.h"
#include "app/navigation/UtilHeaderController.h"
#include "app/state/GlobalState.h"
#include "app/state/RecordStore.h"
#include "bench/app/ReturningLearner.h"
#include "bench/app/SceneSettle.h"
#include "engine/backend/sdl/FontRasterizer.h"
#include "engine/backend/sdl/Letterbox.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/SceneTree.h"
#include "engine/media/MediaLibrary.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiInstall.h"
#include "engine/ui/UiRenderer.h"
#include "tests/support/AppStateReset.h"

namespace {

class RenderedApp {
public:
    explicit RenderedApp(const ReturningLearner& learner) {
        apptest::resetAppState();
        engine::Log::setConsoleLevel(engine::LogLevel::Warning);
        engine::Log::setFile(learner.folder() / "vkbusiness.log");
        fonts_ = engine::text::FontLibrary::open(engine::text::FontLibrary::defaultRegularPath(),
                                                 engine::text::FontLibrary::defaultBoldPath());
        if (!fonts_) std::abort();
        engine::sdl::SdlBackendConfig config;
        config.offscreen = true;
        config.maxFrameRate = 0;
        config.idleWaitSeconds = 0;
        config.fixedFrameSeconds = 1.0 / 60.0;
        config.rasterizer = engine::sdl::fontRasterizer(*fonts_);
        config.drawList = [](engine::Engine& e) -> const engine::DrawList* {
            auto* renderer = e.findService<engine::ui::UiRenderer>();
            return renderer ? &renderer->drawList() : nullptr;
        };
        std::string error;
        auto backend = engine::sdl::SdlBackend::create(std::move(config), error);
        if (!backend) std::abort();
        sdl_ = backend.get();
        store_ = std::make_unique<RecordStore>(learner.folder());
        engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{VK_DATA_DIR}, std::move(backend));
        engine::MediaLibrary::of(*engine_).setPixelsPerUnit(float(sdl_->screen().width) /
                                                            engine::sdl::Letterbox::kCanvasWidth);
        engine::ui::install(*engine_, *fonts_);
        registerScenes(*engine_);
        engine_->scenes().loadScene(0);
        engine_->runFrame();
        showScene(1);
    }
    ~RenderedApp() {
        engine_.reset();
        engine::Log::setFile({});
        apptest::resetAppState();
    }

    int scene() const { return engine_->scenes().activeSceneNumber(); }
    engine::Engine& engine() { return *engine_; }
    std::uint64_t drawn() const { return sdl_->framesDrawn(); }

    void showScene(int number) { showSceneUntilStill(*engine_, number); }
    bool tap(std::string_view path) {
        engine::Node* node = engine_->scenes().findByPath(path);
        return node && node->activeInHierarchy() && engine::ui::tap(*engine_, *node);
    }
    // The back key as the window receives it.
    void back() {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
        event.key.state = SDL_PRESSED;
        SDL_PushEvent(&event);
    }

private:
    std::unique_ptr<engine::text::FontLibrary> fonts_;
    engine::sdl::SdlBackend* sdl_ = nullptr;
    std::unique_ptr<RecordStore> store_;  // outlives the engine
    std::unique_ptr<engine::Engine> engine_;
};

void BM_CategoryToStudyListAndBackRendered(benchmark::State& state) {
    ReturningLearner learner("vk_bench_rendered_", 3);
    RenderedApp app(learner);
    // Both screens once, so their pictures are at hand as for a learner who goes back and forth.
    app.tap("Canvas/Categories/BtnCategory3");
    app.showScene(2);
    app.back();
    app.showScene(1);
    std::uint64_t drawn = 0;
    for (auto _ : state) {
        const std::uint64_t before = app.drawn();
        if (!app.tap("Canvas/Categories/BtnCategory3")) {
            state.SkipWithError("no category button to tap");
            return;
        }
        app.showScene(2);
        app.back();
        app.showScene(1);
        if (app.scene() != 1) {
            state.SkipWithError("did not come back to the category screen");
            return;
        }
        drawn += app.drawn() - before;
    }
    state.counters["drawn_per_change"] = double(drawn) / double(state.iterations()) / 2.0;
}
BENCHMARK(BM_CategoryToStudyListAndBackRendered)->Unit(benchmark::kMillisecond)->Iterations(30);

// Frames until one passes that builds, moves and lays out nothing.
void settle(engine::Engine& engine) {
    auto* layout = engine.findService<engine::ui::LayoutRebuilder>();
    auto mark = [&] {
        return std::tuple(engine.scenes().nodeCount(), engine.scenes().structureRevision(), layout->rebuildCount());
    };
    auto before = mark();
    for (int frames = 0; frames < 600; ++frames) {
        engine.runFrame();
        auto now = mark();
        if (now == before) break;
        before = now;
    }
}

void BM_OpenSettingsDialogRendered(benchmark::State& state) {
    const bool first = state.range(0) == 1;
    ReturningLearner learner("vk_bench_rendered_settings_", 2);
    RenderedApp app(learner);
    engine::Engine& engine = app.engine();
    for (auto _ : state) {
        state.PauseTiming();
        UtilHeaderController* header = UtilHeaderController::Instance();
        if (first || !header) {
            engine.scenes().loadScene(1);
            app.showScene(1);
            header = UtilHeaderController::Instance();
        } else if (header->_modalController) {
            header->_modalController->OnHide(*header->_modalController->modal);
            settle(engine);
        }
        if (!header) {
            state.SkipWithError("no header on the category screen");
            break;
        }
        state.ResumeTiming();
        header->CallSettings();
        settle(engine);
    }
}
BENCHMARK(BM_OpenSettingsDialogRendered)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("first")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

}  // namespace
