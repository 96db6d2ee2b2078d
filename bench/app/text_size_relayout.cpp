// Relaying out a screen after a change of the text size: the vocabulary screen of a 40-entry
// chapter (fixture content, tests/support/StudyContent.h), headless, the whole frame after the
// scale changes between 100 % and 150 % (every text measured and laid out again, best fit where
// the larger size does not fit) (goal: 5 ms or less).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <tuple>

#include "app/layouts/Scenes.h"
#include "app/navigation/Scene.h"
#include "app/state/GlobalState.h"
#include "app/state/RecordStore.h"
#include "app/state/StartupTables.h"
#include "app/state/UtilLocalStorage.h"
#include "app/study/WordController.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneTree.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInstall.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/AppStateReset.h"
#include "tests/support/StudyContent.h"

namespace {

namespace fs = std::filesystem;

class StudyApp {
public:
    StudyApp() {
        std::string pattern = (fs::temp_directory_path() / "vk_bench_study_XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        folder_ = pattern;
        studyfixture::makeStudyContent(folder_ / "content");
        engine::Log::setConsoleLevel(engine::LogLevel::Error);
        apptest::resetAppState();
        InstallStartupTables(LoadStartupTables(folder_ / "content"));
        GlobalState::gAuth = std::make_shared<Auth>();
        GlobalState::gAuth->userId = "offline";
        GlobalState::gAuth->langCode = LANGCODE::ENG;
        GlobalState::gAppMeta = std::make_shared<AppMeta>();
        GlobalState::gAppMeta->isNovice = false;
        GlobalState::gProgress = std::make_shared<Progress>(Progress::NewLearner());
        fonts_ = engine::text::FontLibrary::open(engine::text::FontLibrary::defaultRegularPath(),
                                                 engine::text::FontLibrary::defaultBoldPath());
        if (!fonts_) std::abort();
        store_ = std::make_unique<RecordStore>(folder_ / "storage");
        engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{folder_ / "content"},
                                                   std::make_unique<engine::HeadlessBackend>());
        engine::ui::install(*engine_, *fonts_);
        registerScenes(*engine_);
    }
    ~StudyApp() {
        engine_.reset();
        apptest::resetAppState();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    engine::Engine& engine() { return *engine_; }

    void place(LOCATION location, int chapter) {
        Progress& p = *GlobalState::gProgress;
        p.Category = 1;
        p.Chapter = chapter;
        p.Location = static_cast<int>(location);
    }

    // Requests scene `number` and runs frames until a frame builds nothing more.
    void show(int number) {
        engine_->scenes().loadScene(number);
        auto* layout = engine_->findService<engine::ui::LayoutRebuilder>();
        auto mark = [&] {
            return std::tuple(engine_->scenes().nodeCount(), engine_->scenes().structureRevision(),
                              layout->rebuildCount());
        };
        int frames = 0;
        while (engine_->scenes().activeSceneNumber() != number && frames++ < 600) engine_->runFrame();
        for (auto before = mark(); frames++ < 600;) {
            engine_->runFrame();
            auto now = mark();
            if (now == before) break;
            before = now;
        }
    }

    template <class T>
    T* find() {
        T* found = nullptr;
        engine_->scenes().walk([&](engine::Node& n) {
            if ((found = n.getComponent<T>())) return engine::WalkResult::Stop;
            return engine::WalkResult::Continue;
        });
        return found;
    }

private:
    fs::path folder_;
    std::unique_ptr<engine::text::FontLibrary> fonts_;
    std::unique_ptr<RecordStore> store_;  // outlives the engine
    std::unique_ptr<engine::Engine> engine_;
};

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
