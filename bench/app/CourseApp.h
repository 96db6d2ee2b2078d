// The app headless on a content folder, with a learner placed on a step: for benchmarks that
// open the study screens again and again in one process.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>

#include "app/layouts/Scenes.h"
#include "app/navigation/Scene.h"
#include "app/state/GlobalState.h"
#include "app/state/RecordStore.h"
#include "app/state/StartupTables.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneTree.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiInstall.h"
#include "tests/support/AppStateReset.h"

// Owns the engine, its fonts, its record store and a temporary storage folder, but fills the
// process-wide GlobalState. Use one at a time, since making or ending another resets the state
// this one runs on. The usual order is place() and then show().
class CourseApp {
public:
    explicit CourseApp(const std::filesystem::path& content) {
        // mkdtemp replaces the six X characters in this very string, so the folder's real name is
        // known only after the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "vk_bench_scale_XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        storage_ = pattern;
        engine::Log::setConsoleLevel(engine::LogLevel::Error);
        // Comes before the tables and globals are filled, so that nothing left by an earlier app
        // in the same process carries over.
        apptest::resetAppState();
        InstallStartupTables(LoadStartupTables(content));
        GlobalState::gAuth = std::make_shared<Auth>();
        GlobalState::gAuth->userId = "offline";
        GlobalState::gAuth->langCode = LANGCODE::ENG;
        GlobalState::gAppMeta = std::make_shared<AppMeta>();
        GlobalState::gAppMeta->isNovice = false;
        // A fresh learner; place() later changes this same object.
        GlobalState::gProgress = std::make_shared<Progress>(Progress::NewLearner());
        fonts_ = engine::text::FontLibrary::open(engine::text::FontLibrary::defaultRegularPath(),
                                                 engine::text::FontLibrary::defaultBoldPath());
        if (!fonts_) std::abort();
        store_ = std::make_unique<RecordStore>(storage_);
        engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{content},
                                                   std::make_unique<engine::HeadlessBackend>());
        engine::ui::install(*engine_, *fonts_);
        registerScenes(*engine_);
    }
    ~CourseApp() {
        // The engine goes first, while the global state, fonts, store and folder it may still use
        // are all there.
        engine_.reset();
        apptest::resetAppState();
        // With an error code remove_all reports failure instead of throwing, which would end the
        // process from a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(storage_, ignored);
    }

    // Changes only the progress record. No scene is loaded and no frame runs, so a screen already
    // open has to be requested again with show().
    void place(LOCATION location, int category = 1, int chapter = 1) {
        Progress& p = *GlobalState::gProgress;
        p.Category = category;
        p.Chapter = chapter;
        p.Location = static_cast<int>(location);
    }

    // Requests scene `number` and runs frames until a frame builds nothing more.
    void show(int number) {
        engine_->scenes().loadScene(number);
        auto* layout = engine_->findService<engine::ui::LayoutRebuilder>();
        // Node count, structure revision and layout rebuilds together: two equal marks mean that
        // the frame between them changed none of the three.
        auto mark = [&] {
            return std::tuple(engine_->scenes().nodeCount(), engine_->scenes().structureRevision(),
                              layout->rebuildCount());
        };
        // One budget of about 600 frames covers both loops. When it runs out, show() returns just
        // as it does for a settled screen.
        int frames = 0;
        while (engine_->scenes().activeSceneNumber() != number && frames++ < 600) engine_->runFrame();
        // Runs at least one frame after the scene becomes active, if the budget allows. If that
        // frame changes the mark, its mark becomes the new base and another frame follows.
        for (auto before = mark(); frames++ < 600;) {
            engine_->runFrame();
            auto now = mark();
            if (now == before) break;
            before = now;
        }
    }

    engine::Engine& engine() { return *engine_; }
    engine::text::FontLibrary& fonts() { return *fonts_; }

    template <class T>
    T* find() {
        // Stays null when no node has a T; otherwise it is the first one in the order of the walk.
        T* found = nullptr;
        engine_->scenes().walk([&](engine::Node& n) {
            if ((found = n.getComponent<T>())) return engine::WalkResult::Stop;
            return engine::WalkResult::Continue;
        });
        return found;
    }

private:
    // Members are destroyed in reverse order, so the engine declared last would go before the
    // store and fonts even without the explicit reset.
    std::filesystem::path storage_;
    std::unique_ptr<engine::text::FontLibrary> fonts_;
    std::unique_ptr<RecordStore> store_;  // outlives the engine
    std::unique_ptr<engine::Engine> engine_;
};
