// Scene changes of the first screens, headless, with the full course skeleton of data/ (goal: 5 ms
// or less each in a release build). Each is timed from the request (the tap or back key a person
// gives, or for 0 -> 1 the start screen's first frame, in which it reads the records and asks for
// the category screen) to the end of the frame that shows the new screen complete: the first
// frame after the load in which the screen makes no new nodes, moves none and lays nothing out.
//
// "Visited" runs change to a screen that was shown before in the same run (its pictures are
// decoded and cached); "first" runs start a new program for every change, as a learner's first
// visit in a run does.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "app/layouts/Scenes.h"
#include "app/navigation/Navigation.h"
#include "app/navigation/Scene.h"
#include "app/state/AppMeta.h"
#include "app/state/Auth.h"
#include "app/state/GlobalState.h"
#include "app/state/Progress.h"
#include "app/state/RecordStore.h"
#include "app/state/UtilLocalStorage.h"
#include "bench/app/ReturningLearner.h"
#include "bench/app/SceneSettle.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/SceneTree.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiInstall.h"
#include "tests/support/AppStateReset.h"

namespace {

namespace fs = std::filesystem;

// The app as the program starts it, headless.
class App {
public:
    explicit App(const ReturningLearner& learner) {
        apptest::resetAppState();
        engine::Log::setConsoleLevel(engine::LogLevel::Warning);
        engine::Log::setFile(learner.folder() / "vkbusiness.log");
        fonts_ = engine::text::FontLibrary::open(engine::text::FontLibrary::defaultRegularPath(),
                                                 engine::text::FontLibrary::defaultBoldPath());
        if (!fonts_) std::abort();
        store_ = std::make_unique<RecordStore>(learner.folder());
        engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{VK_DATA_DIR},
                                                   std::make_unique<engine::HeadlessBackend>());
        engine::ui::install(*engine_, *fonts_);
        registerScenes(*engine_);
    }
    ~App() {
        engine_.reset();
        engine::Log::setFile({});
    }

    engine::Engine& engine() { return *engine_; }
    int scene() const { return engine_->scenes().activeSceneNumber(); }

    // Frames until scene `number` is active and a frame passes that builds nothing more.
    int showScene(int number) { return showSceneUntilStill(*engine_, number); }

    // A person's tap on the node at `path`; false when it is not there to tap.
    bool tap(std::string_view path) {
        engine::Node* node = engine_->scenes().findByPath(path);
        return node && node->activeInHierarchy() && engine::ui::tap(*engine_, *node);
    }
    void back() { engine_->input().injectKey(engine::Key::Back); }

private:
    std::unique_ptr<engine::text::FontLibrary> fonts_;
    std::unique_ptr<RecordStore> store_;  // outlives the engine
    std::unique_ptr<engine::Engine> engine_;
};

struct Change {
    int from;
    int to;
    // The request from the `from` screen; false when it could not be made.
    std::function<bool(App&)> request;
};

std::string stepButton(LOCATION step) {
    return "Canvas/StudiesPanel/StudyListPanel/Btn" + std::string(memberName(step));
}

// Brings a started app to screen `number` the way a person would.
bool reach(App& app, int number) {
    if (app.scene() == number) return true;
    if (number == 1) {
        if (app.scene() == 10) {
            if (!app.tap("Canvas/HeaderPanel/Header(Clone)/HomeBtn")) return false;
        } else {
            app.back();
        }
        app.showScene(1);
        return app.scene() == 1;
    }
    if (number == 2) {
        if (app.scene() != 1 && app.scene() != 2) {
            app.back();
            app.showScene(2);
            if (app.scene() == 2) return true;
        }
        if (!reach(app, 1) || !app.tap("Canvas/Categories/BtnCategory3")) return false;
        app.showScene(2);
        return app.scene() == 2;
    }
    return false;
}

void timeChange(benchmark::State& state, const Change& change, bool firstVisit) {
    // Cosmetics (3): its first chapter has every step, the culture piece included.
    ReturningLearner learner("vk_bench_scenes_", 3);
    std::unique_ptr<App> app;
    int frames = 0;
    auto start = [&] {
        learner.write();
        app = std::make_unique<App>(learner);
        app->engine().scenes().loadScene(0);
        // The load takes effect at the end of this frame; the start screen's own frame is timed.
        app->engine().runFrame();
        if (change.from != 0) app->showScene(1);
    };
    if (!firstVisit) start();
    for (auto _ : state) {
        state.PauseTiming();
        if (firstVisit || change.from == 0) {
            app.reset();
            start();
        }
        bool ready = change.from == 0 ? app->scene() == 0 : reach(*app, change.from);
        if (!ready) {
            state.SkipWithError(("cannot reach screen " + std::to_string(change.from)).c_str());
            break;
        }
        state.ResumeTiming();

        if (!change.request(*app)) {
            state.SkipWithError("the request could not be made (nothing to tap)");
            break;
        }
        frames = app->showScene(change.to);

        if (app->scene() != change.to) {
            state.SkipWithError(("screen " + std::to_string(change.to) + " did not come up").c_str());
            break;
        }
    }
    app.reset();
    apptest::resetAppState();
    state.counters["frames"] = frames;
}

void registerAll() {
    std::vector<std::pair<std::string, Change>> changes{
        {"0_to_1", {0, 1, [](App&) { return true; }}},
        {"1_to_2", {1, 2, [](App& a) { return a.tap("Canvas/Categories/BtnCategory3"); }}},
        {"back_2_to_1", {2, 1, [](App& a) { return a.back(), true; }}},
        {"1_to_10", {1, 10, [](App& a) { return a.tap("Canvas/HeaderPanel/Header(Clone)/VKBtn"); }}},
    };
    for (LOCATION step : {LOCATION::Word, LOCATION::Grammar, LOCATION::PriorLearn, LOCATION::Scenario, LOCATION::OX,
                          LOCATION::Synthesis, LOCATION::Culture}) {
        const std::string button = stepButton(step);
        changes.push_back({"2_to_" + std::to_string(static_cast<int>(step)),
                           {2, static_cast<int>(step), [button](App& a) { return a.tap(button); }}});
    }
    for (const auto& [name, change] : changes)
        for (bool first : {false, true}) {
            if (change.from == 0 && !first) continue;  // the start screen is only ever a first visit
            benchmark::RegisterBenchmark(("SceneChange/" + name + (first ? "/first" : "/visited")).c_str(),
                                         [change, first](benchmark::State& s) { timeChange(s, change, first); })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(first ? 10 : 50);
        }
}

const int kRegistered = (registerAll(), 0);

}  // namespace
