// A live app on the headless engine for the in-process app tests: the real fonts (opened once for
// the whole test program), the UI installed on them, the shipped tables in the global state, the
// record files in a temporary storage folder, and frame stepping with a watchdog. Each fixture
// adds its own scenes: the app's (registerScenes) or small stand-ins.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/state/GlobalState.h"
#include "app/state/RecordStore.h"
#include "app/state/StartupTables.h"
#include "app/state/UtilLocalStorage.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneTree.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/UiInstall.h"
#include "tests/engine/support/RunUntil.h"
#include "tests/support/AppStateReset.h"

namespace apptest {

// Opening the CJK font is slow; every engine of a test program shares one library.
inline engine::text::FontLibrary* sharedFonts() {
    static const std::unique_ptr<engine::text::FontLibrary> library = engine::text::FontLibrary::open(
        engine::text::FontLibrary::defaultRegularPath(), engine::text::FontLibrary::defaultBoldPath());
    return library.get();
}

// A headless engine with the UI on the shared fonts; without the fonts the UI is left out and the
// test's own check on sharedFonts() reports it. The records go through whatever store the test
// has bound.
inline std::unique_ptr<engine::Engine> headlessEngine(const std::filesystem::path& data = VK_DATA_DIR) {
    auto engine =
        std::make_unique<engine::Engine>(engine::EngineConfig{data}, std::make_unique<engine::HeadlessBackend>());
    if (sharedFonts()) engine::ui::install(*engine, *sharedFonts());
    return engine;
}

inline void installShippedTables() { InstallStartupTables(LoadStartupTables(VK_DATA_DIR)); }

// The offline learner of a fresh progress record, current in the global state (records go by it).
inline void setOfflineLearner() {
    GlobalState::gAuth = std::make_shared<Auth>();
    GlobalState::gAuth->userId = "offline";
    GlobalState::gAuth->nickname = "tester";
    GlobalState::gAppMeta = std::make_shared<AppMeta>();
    GlobalState::gProgress = std::make_shared<Progress>(Progress::NewLearner());
}

// A temporary storage folder with the record store bound over it, and a headless engine. The
// engine goes before the store, the store before the folder.
class LiveApp {
public:
    // `data` is the content folder the engine reads pictures, sounds and tables from.
    explicit LiveApp(const std::string& prefix = "vk_app", const std::filesystem::path& data = VK_DATA_DIR) {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "_XXXXXX")).string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            storage_ = pattern;
            store_ = std::make_unique<RecordStore>(storage_);
        }
        engine_ = headlessEngine(data);
        backend_ = &static_cast<engine::HeadlessBackend&>(engine_->backend());
    }
    ~LiveApp() {
        close();
        store_.reset();
        std::error_code ignored;
        if (!storage_.empty()) std::filesystem::remove_all(storage_, ignored);
    }
    LiveApp(const LiveApp&) = delete;
    LiveApp& operator=(const LiveApp&) = delete;

    // The folder was made and the fonts opened.
    void expectReady() const {
        ASSERT_FALSE(storage_.empty()) << "no storage folder";
        ASSERT_NE(sharedFonts(), nullptr) << "Noto Sans CJK must be installed";
    }

    // The record store from now on goes through `ops` (to watch the saves or make them fail);
    // `ops` must outlive this app or the next call.
    void useFileOperations(RecordFile::Operations& ops) {
        store_.reset();
        store_ = std::make_unique<RecordStore>(storage_, ops);
    }

    // Ends the engine now, for fixtures whose scenes must go while the global state is still set.
    void close() {
        engine_.reset();
        backend_ = nullptr;
    }

    engine::Engine& engine() const {
        if (!engine_) throw std::logic_error("the engine was closed");
        return *engine_;
    }
    engine::HeadlessBackend& backend() const {
        if (!backend_) throw std::logic_error("the engine was closed");
        return *backend_;
    }
    const std::filesystem::path& storage() const { return storage_; }

    // Loads a scene and lets its components start.
    void open(int scene, int frames) {
        engine().scenes().loadScene(scene);
        engine().runFrames(frames);
    }

    // Runs frames until `done` holds; fails the test instead of hanging when it never does.
    bool runUntil(const std::function<bool()>& done, int maxFrames) {
        return engine_test::runUntil(engine(), done, maxFrames);
    }

    engine::Node& canvas() const {
        engine::Node* found = engine().scenes().findByName("Canvas", engine::IncludeInactive::Yes);
        if (!found) throw std::runtime_error("no Canvas in the scene");
        return *found;
    }

    int activeScene() const { return engine().scenes().activeSceneNumber(); }

    std::filesystem::path records() const { return storage_ / std::string(UtilLocalStorage::root); }
    std::filesystem::path record(const std::string& name) const { return records() / name; }
    bool anyRecord() const { return std::filesystem::exists(records()) && !std::filesystem::is_empty(records()); }

private:
    std::filesystem::path storage_;
    std::unique_ptr<RecordStore> store_;
    std::unique_ptr<engine::Engine> engine_;
    engine::HeadlessBackend* backend_ = nullptr;
};

}  // namespace apptest
