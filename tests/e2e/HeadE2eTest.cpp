// End-to-end: the built vkbusiness program runs the head_*.txt scripts (the header bar, the
// tutorial, the introduction screen) against a fresh storage folder whose learner records the
// test writes first. Texts are named by placeholders the test fills from the shipped tables in
// the learner's language ({{gui KEY}}, {{intro KEY}}, {{chapter C N}}, and {{crumb ...}} for a
// name as a breadcrumb shows it), so the scripts hold while the content is edited.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/content/GUITextData.h"
#include "app/content/IntroduceData.h"
#include "app/content/LanguageColumns.h"
#include "app/content/TableReader.h"
#include "app/navigation/MenuController.h"
#include "app/state/GlobalState.h"
#include "app/state/StartupTables.h"
#include "app/state/UtilGUILang.h"
#include "app/state/UtilLocalStorage.h"
#include "tests/app/navigation/HeaderScriptPlaceholders.h"
#include "tests/e2e/support/ProgramRun.h"

namespace {

namespace fs = std::filesystem;

class HeadE2e : public e2e::ProgramCase {
protected:
    HeadE2e() : ProgramCase("vk_head_e2e") {}

    void SetUp() override {
        ProgramCase::SetUp();
        InstallStartupTables(LoadStartupTables(VK_DATA_DIR));
        introduce_ = TableReader().read<IntroduceData>(fs::path(VK_DATA_DIR) / "Tables" / "Introduce.json").dataArray;
    }
    // An offline learner at the category screen; category 2 reached up to chapter 1, step 2.
    static void writeLearner(LANGCODE lang, bool novice) {
        Progress progress = Progress::NewLearner();
        progress.Location = static_cast<int>(LOCATION::Category);
        progress.Overview[2] = "1_2";
        e2e::writeOfflineLearner(progress, lang, novice);
    }

    std::string fillPlaceholders(std::string script) const { return headtest::fillPlaceholders(script, introduce_); }

    // Runs a script of tests/e2e; every command must pass.
    void runScript(const std::string& name) {
        const auto script = program_.writeFile(name, fillPlaceholders(e2e::readFile(e2e::scriptsFolder() / name)));
        const e2e::RunResult result = program_.runScript(script);
        EXPECT_EQ(result.exitCode, 0) << name << "\n" << result.err << result.out;
        e2e::expectEveryCommandPassed(name, result);
    }

    Rows<IntroduceData> introduce_;
};

class HeadE2eLanguages : public HeadE2e, public ::testing::WithParamInterface<LANGCODE> {};

TEST_P(HeadE2eLanguages, TheCategoryBarItsSettingsTutorialAndTheIntroduction) {
    writeLearner(GetParam(), false);
    runScript("head_category_header.txt");
}

TEST_P(HeadE2eLanguages, BreadcrumbsOfTheStudyListAndAStep) {
    writeLearner(GetParam(), false);
    runScript("head_study_header.txt");
}

INSTANTIATE_TEST_SUITE_P(Learners, HeadE2eLanguages, ::testing::Values(LANGCODE::KOR, LANGCODE::ENG, LANGCODE::VNM),
                         [](const ::testing::TestParamInfo<LANGCODE>& info) {
                             return std::string(memberName(info.param));
                         });

TEST_F(HeadE2e, AfterTheAchievementDialogOnTheStudyListTheHeaderTakesTouchesAgain) {
    writeLearner(LANGCODE::ENG, false);
    runScript("head_after_achievements.txt");
}

TEST_F(HeadE2e, TheTutorialComesOnTheFirstVisitOnly) {
    writeLearner(LANGCODE::KOR, true);
    runScript("head_tutorial_first_visit.txt");
    auto meta = UtilLocalStorage::LoadStorage<AppMeta>("AppMeta");
    ASSERT_NE(meta, nullptr);
    EXPECT_FALSE(meta->isNovice);
    runScript("head_tutorial_later_visit.txt");
}

}  // namespace
