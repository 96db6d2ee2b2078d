// The nav_*.txt driver scripts, run in-process on the app's real screens (the program's scene
// table) from the category screen, with the learner's records in a temporary storage folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/driver/DriverReport.h"
#include "app/driver/ScriptDriver.h"
#include "app/layouts/Scenes.h"
#include "app/navigation/Scene.h"
#include "app/state/GlobalState.h"
#include "app/state/UtilLocalStorage.h"
#include "engine/core/Engine.h"
#include "tests/app/support/LiveApp.h"
#include "tests/support/AppStateReset.h"

namespace {

namespace fs = std::filesystem;

class NavE2eTest : public ::testing::Test {
protected:
    void SetUp() override {
        app_.expectReady();
        apptest::resetAppState();
        apptest::installShippedTables();
        apptest::setOfflineLearner();
        GlobalState::gAppMeta->isNovice = false;
        UtilLocalStorage::SaveStorage(*GlobalState::gAuth);
        UtilLocalStorage::SaveStorage(*GlobalState::gProgress);
        UtilLocalStorage::SaveStorage(*GlobalState::gAppMeta, "AppMeta");

        registerScenes(app_.engine());
        app_.open(1, 3);
    }

    void TearDown() override {
        app_.close();
        apptest::resetAppState();
    }

    // Runs a script of tests/e2e; every command must pass.
    void runScript(const std::string& name) {
        std::ifstream file(fs::path(VK_SOURCE_DIR) / "tests" / "e2e" / name, std::ios::binary);
        ASSERT_TRUE(file) << name;
        std::ostringstream out, err;
        DriverReport report(out, err, name);
        ScriptDriver driver(app_.engine(), DriverSettings{}, report);
        EXPECT_EQ(driver.run(file), 0) << err.str() << out.str();
    }

    apptest::LiveApp app_{"vk_nave2e"};
};

TEST_F(NavE2eTest, TheExitQuestionStaysOrLeaves) {
    runScript("nav_exit_question.txt");
    EXPECT_TRUE(app_.engine().quitRequested());
}

}  // namespace
