// The head_*.txt driver scripts run in-process on the app's real screens (the scene table the
// program registers), starting at the category screen with the learner's records in the global
// state. The end-to-end runs start the program itself at its start screen; these check the same
// scripts against the header, tutorial and introduction without it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/content/TableReader.h"
#include "app/driver/DriverReport.h"
#include "app/driver/ScriptDriver.h"
#include "app/navigation/Scene.h"
#include "tests/app/navigation/HeaderScriptPlaceholders.h"
#include "tests/app/navigation/HeaderTestFixture.h"

namespace {

namespace fs = std::filesystem;

class HeaderScriptsTest : public headtest::HeaderFixture, public testing::WithParamInterface<LANGCODE> {
protected:
    void SetUp() override {
        HeaderFixture::SetUp();
        backend().setFrameStep(1.0 / 60);
        registerScenes(engine());
        introduce_ = TableReader().read<IntroduceData>(fs::path(VK_DATA_DIR) / "Tables" / "Introduce.json").dataArray;
    }

    // A learner at the category screen; category 2 reached up to chapter 1, step 2.
    void atCategoryScreen(LANGCODE lang, bool novice) {
        learner(lang, 0, 0, LOCATION::Category);
        GlobalState::gAuth->type = NetworkStatus::offline;
        GlobalState::gAuth->userId = "offline";
        GlobalState::gProgress->Overview[2] = "1_2";
        GlobalState::gAppMeta->isNovice = novice;
        UtilLocalStorage::SaveStorage(*GlobalState::gAuth);
        UtilLocalStorage::SaveStorage(*GlobalState::gProgress);
        UtilLocalStorage::SaveStorage(*GlobalState::gAppMeta, "AppMeta");
        open(1);
    }

    // Runs a script of tests/e2e; every command must pass.
    void runScript(const std::string& name) {
        std::ifstream file(fs::path(VK_SOURCE_DIR) / "tests" / "e2e" / name, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        std::istringstream script(headtest::fillPlaceholders(text.str(), introduce_));
        std::ostringstream out, err;
        DriverReport report(out, err, name);
        ScriptDriver driver(engine(), DriverSettings{}, report);
        EXPECT_EQ(driver.run(script), 0) << err.str() << out.str();
    }

    Rows<IntroduceData> introduce_;
};

TEST_P(HeaderScriptsTest, TheCategoryBarItsSettingsTutorialAndTheIntroduction) {
    atCategoryScreen(GetParam(), false);
    runScript("head_category_header.txt");
}

TEST_P(HeaderScriptsTest, BreadcrumbsOfTheStudyListAndAStep) {
    atCategoryScreen(GetParam(), false);
    runScript("head_study_header.txt");
}

INSTANTIATE_TEST_SUITE_P(Learners, HeaderScriptsTest, testing::Values(LANGCODE::KOR, LANGCODE::ENG, LANGCODE::VNM),
                         [](const testing::TestParamInfo<LANGCODE>& info) {
                             return std::string(memberName(info.param));
                         });

class HeaderTutorialScriptTest : public HeaderScriptsTest {};

TEST_F(HeaderTutorialScriptTest, TheTutorialComesOnTheFirstVisitOnly) {
    atCategoryScreen(LANGCODE::KOR, true);
    runScript("head_tutorial_first_visit.txt");
    auto meta = UtilLocalStorage::LoadStorage<AppMeta>("AppMeta");
    ASSERT_NE(meta, nullptr);
    EXPECT_FALSE(meta->isNovice);
    open(1);
    runScript("head_tutorial_later_visit.txt");
}

}  // namespace
