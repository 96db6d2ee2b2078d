// The dialogue screen, headless, on a data folder with one chapter of generated lines
// (tests/app/support/DialogueContent.h):
// - opening a dialogue of 60 rows (goal: 5 ms or less in a release build), from the request to
//   load scene 6 to the end of the first frame in which the first line is on screen and nothing
//   more is made, moved or laid out: the rows grouped, the header, the completion panel, the first
//   bubble, study lines and dictionary links;
// - laying out 100 bubbles in the dialogue list (goal: 1 ms or less): the list's layout pass over
//   100 copies of the partner's and the learner's bubble templates.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>

#include "app/layouts/ScenarioLayout.h"
#include "app/layouts/Scenes.h"
#include "app/navigation/Navigation.h"
#include "app/navigation/Scene.h"
#include "app/state/GlobalState.h"
#include "app/state/RecordStore.h"
#include "app/state/StartupTables.h"
#include "app/state/UtilLocalStorage.h"
#include "app/study/ScenarioController.h"
#include "app/study/ScenarioInfo.h"
#include "app/study/ScenarioItem.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneTree.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInstall.h"
#include "tests/app/support/DialogueContent.h"
#include "tests/support/AppStateReset.h"

namespace {

namespace fs = std::filesystem;

// A data folder with a dialogue of `rows` lines, an offline learner standing in it, and the app.
class DialogueApp {
public:
    explicit DialogueApp(int rows) {
        std::string pattern = (fs::temp_directory_path() / "vk_bench_dialogue_XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        folder_ = pattern;
        dialoguetest::makeDataFolder(folder_ / "data", dialoguetest::longDialogue(rows));
        // The probe must not leave the machine: a closed loopback port answers at once.
        ::setenv("VK_PROBE_URL", "http://127.0.0.1:9/", 1);
        apptest::resetAppState();
        engine::Log::setConsoleLevel(engine::LogLevel::Warning);
        engine::Log::setFile(folder_ / "vkbusiness.log");
        InstallStartupTables(LoadStartupTables(VK_DATA_DIR));
        GlobalState::gAuth = std::make_shared<Auth>();
        GlobalState::gAuth->userId = "offline";
        GlobalState::gAuth->langCode = LANGCODE::ENG;
        GlobalState::gAppMeta = std::make_shared<AppMeta>();
        GlobalState::gAppMeta->isNovice = false;
        GlobalState::gProgress = std::make_shared<Progress>(Progress::NewLearner());
        GlobalState::gProgress->Category = dialoguetest::kCategory;
        GlobalState::gProgress->Chapter = dialoguetest::kChapter;
        GlobalState::gProgress->Location = static_cast<int>(LOCATION::Scenario);
        fonts_ = engine::text::FontLibrary::open(engine::text::FontLibrary::defaultRegularPath(),
                                                 engine::text::FontLibrary::defaultBoldPath());
        if (!fonts_) std::abort();
        store_ = std::make_unique<RecordStore>(folder_);
        engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{folder_ / "data"},
                                                   std::make_unique<engine::HeadlessBackend>());
        engine::ui::install(*engine_, *fonts_);
        registerScenes(*engine_);
    }
    ~DialogueApp() {
        engine_.reset();
        apptest::resetAppState();
        engine::Log::setFile({});
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    engine::Engine& engine() { return *engine_; }

    // Loads the dialogue and runs frames until its first line is shown and a frame builds nothing.
    int open() {
        engine_->scenes().loadScene(static_cast<int>(LOCATION::Scenario));
        auto* layout = engine_->findService<engine::ui::LayoutRebuilder>();
        auto mark = [&] {
            return std::tuple(engine_->scenes().nodeCount(), engine_->scenes().structureRevision(),
                              layout->rebuildCount());
        };
        int frames = 0;
        auto shown = [&] {
            auto* canvas = engine_->scenes().findByName("Canvas");
            auto* screen = canvas ? canvas->getComponent<ScenarioController>() : nullptr;
            return screen && !screen->_chatHistory.empty();
        };
        while (!shown() && frames < 60) {
            engine_->runFrame();
            ++frames;
        }
        for (auto before = mark(); frames < 60; before = mark()) {
            engine_->runFrame();
            ++frames;
            if (mark() == before) break;
        }
        return frames;
    }

private:
    fs::path folder_;
    std::unique_ptr<engine::text::FontLibrary> fonts_;
    std::unique_ptr<RecordStore> store_;  // outlives the engine
    std::unique_ptr<engine::Engine> engine_;
};

void BM_OpenDialogueOf60Rows(benchmark::State& state) {
    DialogueApp app(60);
    app.open();  // the table is read once per run; the pictures are decoded and cached
    int frames = 0;
    for (auto _ : state) frames = app.open();
    state.counters["frames"] = frames;
}
BENCHMARK(BM_OpenDialogueOf60Rows)->Unit(benchmark::kMillisecond);

void BM_LayOut100Bubbles(benchmark::State& state) {
    DialogueApp app(2);
    app.open();
    auto* canvas = app.engine().scenes().findByName("Canvas");
    auto& screen = *canvas->getComponent<ScenarioController>();
    const auto rows = dialoguetest::longDialogue(2);
    auto table = std::make_shared<const std::vector<ScenarioData>>(rows);
    for (int i = 0; i < 100; ++i)
        screen.RenderChat(ScenarioInfo("-", rowOf(Rows<ScenarioData>(table), static_cast<std::size_t>(i % 2))));
    app.engine().runFrames(2);
    auto& content = engine::ui::RectTransform::required(*screen._chatContent);
    for (auto _ : state) engine::ui::forceRebuildLayoutImmediate(content);
    state.counters["bubbles"] = static_cast<double>(screen._chatContent->childCount());
    state.counters["height"] = content.size().y;
}
BENCHMARK(BM_LayOut100Bubbles)->Unit(benchmark::kMicrosecond);

}  // namespace
