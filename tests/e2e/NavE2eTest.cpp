// The nav_*.txt driver scripts, run in-process on the app's real screens (the program's scene
// table) from the category screen, with the learner's records in a temporary storage folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "app/content/StartupTables.h"
#include "app/driver/DriverReport.h"
#include "app/driver/ScriptDriver.h"
#include "app/layouts/Scenes.h"
#include "app/navigation/Scene.h"
#include "app/state/GlobalState.h"
#include "app/state/UtilLocalStorage.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneTree.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/UiInstall.h"

namespace {

namespace fs = std::filesystem;

class NavE2eTest : public ::testing::Test {
protected:
    void SetUp() override {
        fonts_ = engine::text::FontLibrary::open(engine::text::FontLibrary::defaultRegularPath(),
                                                 engine::text::FontLibrary::defaultBoldPath());
        ASSERT_NE(fonts_, nullptr) << "Noto Sans CJK must be installed";
        std::random_device random;
        storage_ = fs::temp_directory_path() / ("vk_nave2e_" + std::to_string(random()) + std::to_string(random()));
        fs::create_directories(storage_);
        GlobalState::Clear();
        Scene::HISTORY.clear();
        UtilLocalStorage::SetStorageRoot(storage_);
        InstallStartupTables(LoadStartupTables(VK_DATA_DIR));
        GlobalState::gAuth = std::make_shared<Auth>();
        GlobalState::gAuth->userId = "offline";
        GlobalState::gAuth->nickname = "tester";
        GlobalState::gAppMeta = std::make_shared<AppMeta>();
        GlobalState::gAppMeta->isNovice = false;
        GlobalState::gProgress = std::make_shared<Progress>(Progress::NewLearner());
        UtilLocalStorage::SaveStorage(*GlobalState::gAuth);
        UtilLocalStorage::SaveStorage(*GlobalState::gProgress);
        UtilLocalStorage::SaveStorage(*GlobalState::gAppMeta, "AppMeta");

        engine_ = std::make_unique<engine::Engine>(engine::EngineConfig{VK_DATA_DIR, storage_},
                                                   std::make_unique<engine::HeadlessBackend>());
        engine::ui::install(*engine_, *fonts_);
        registerScenes(*engine_);
        engine_->scenes().loadScene(1);
        engine_->runFrames(3);
    }

    void TearDown() override {
        engine_.reset();
        GlobalState::Clear();
        Scene::HISTORY.clear();
        std::error_code ec;
        fs::remove_all(storage_, ec);
    }

    // Runs a script of tests/e2e; every command must pass.
    void runScript(const std::string& name) {
        std::ifstream file(fs::path(VK_SOURCE_DIR) / "tests" / "e2e" / name, std::ios::binary);
        ASSERT_TRUE(file) << name;
        std::ostringstream out, err;
        DriverReport report(out, err, name);
        ScriptDriver driver(*engine_, DriverSettings{}, report);
        EXPECT_EQ(driver.run(file), 0) << err.str() << out.str();
    }

    std::unique_ptr<engine::text::FontLibrary> fonts_;
    fs::path storage_;
    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(NavE2eTest, TheExitQuestionStaysOrLeaves) {
    runScript("nav_exit_question.txt");
    EXPECT_TRUE(engine_->quitRequested());
}

} // namespace
