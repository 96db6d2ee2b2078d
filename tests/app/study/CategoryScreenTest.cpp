// The category screen on a live headless app with the shipped tables: the labels in two
// languages, the first-visit tutorial and its saved flag, and choosing a category.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/study/CategoryController.h"
#include "app/study/CategoryEvent.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/app/study/StudyScreenFixture.h"

namespace {

// Opens the category scene in a running headless app and drives its buttons as a learner would.
// The screen reads the language, the settings and the category rows from GlobalState when it
// opens, so a test changes those globals first and then opens the scene. Choosing a category
// writes to the global progress, saves it and moves to the study list. The tests therefore compare
// the live record, the stored one and the active scene.
class CategoryScreenTest : public StudyScreenTest {
protected:
    CategoryController& screen() { return *canvas().getComponent<CategoryController>(); }
    engine::Node& card(int category) {
        engine::Node* node = canvas().find("Categories/BtnCategory" + std::to_string(category));
        // Turns a missing button into a named test failure; the callers use the returned reference
        // without a check.
        if (!node) throw std::runtime_error("no category button " + std::to_string(category));
        return *node;
    }
    std::string visibleLabel(int category) { return card(category).find<engine::ui::Text>("Text")->visibleText(); }
};

TEST_F(CategoryScreenTest, LabelsCarryTheNameInTheLearnersLanguageBelowTheKoreanOne) {
    struct Case {
        LANGCODE lang;
        std::vector<std::string> labels;
    };
    const std::vector<Case> cases{
        // A Korean learner has no second line: an empty one pushed the name up off the middle.
        {LANGCODE::KOR, {"여행", "엔터테인먼트", "화장품", "전자", "무역", "병원"}},
        {LANGCODE::ENG,
         {"여행\nTravel", "엔터테인먼트\nEntertainment", "화장품\nCosmetics", "전자\nElectronics", "무역\nTrade",
          "병원\nHospital"}},
        {LANGCODE::VNM,
         {"여행\nDu lịch", "엔터테인먼트\nGiải trí", "화장품\nMỹ phẩm", "전자\nĐiện tử", "무역\nThương mại",
          "병원\nBệnh viện"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.lang));
        GlobalState::gAuth->langCode = c.lang;
        // The labels are filled when the scene opens, so it is reopened after each change of
        // language.
        open(1);
        for (int category = 1; category <= 6; ++category) EXPECT_EQ(visibleLabel(category), c.labels[category - 1]);
    }
}

TEST_F(CategoryScreenTest, ButtonsTakeTheirCategoryFromTheTableRows) {
    open(1);
    for (int category = 1; category <= 6; ++category) {
        auto* event = card(category).getComponent<CategoryEvent>();
        // Buttons count from 1 and rows from 0: button 3 belongs to row 2. Comparing the row's id
        // confirms that the table is in that order.
        const CategoriesData& row = (*GlobalState::gCategoryData)[category - 1];
        EXPECT_EQ(event->categoryID, row.id);
        EXPECT_EQ(event->categoryMyLang, row.categoryeng);
        EXPECT_EQ(event->categoryKor, row.categoryname);
    }
}

TEST_F(CategoryScreenTest, SetCategoryKeepsTheButtonForAnIncompleteRow) {
    open(1);
    auto* event = card(2).getComponent<CategoryEvent>();
    // Each of the next three calls spoils one argument of the complete call further down. A row is
    // taken whole or not at all, so after them the button still has id 2 and its name.
    event->SetCategory(0, "Other", "기타", "category_other");
    event->SetCategory(9, std::nullopt, "기타", "category_other");
    event->SetCategory(9, "Other", "기타", std::string());
    EXPECT_EQ(event->categoryID, 2);
    EXPECT_EQ(event->categoryMyLang, "Entertainment");
    event->SetCategory(9, "Other", "기타", "category_other");
    EXPECT_EQ(event->categoryID, 9);
    EXPECT_EQ(event->categoryKor, "기타");
}

TEST_F(CategoryScreenTest, TutorialShowsOnTheFirstVisitOnlyAndTheFlagIsSaved) {
    GlobalState::gAppMeta->isNovice = true;
    open(1);
    EXPECT_TRUE(screen().tutorial->activeSelf());
    EXPECT_TRUE(screen().tutorialBg->activeSelf());
    EXPECT_FALSE(screen().HeaderPanel->activeSelf()) << "the header gives way to the tutorial";
    // The flag is cleared when the tutorial appears, not when it is closed, so leaving the app in
    // the middle still counts as the first visit.
    EXPECT_FALSE(GlobalState::gAppMeta->isNovice);
    // Reads the file back, because the live settings alone would not show that the change survives
    // a restart.
    auto saved = UtilLocalStorage::LoadStorage<AppMeta>("AppMeta");
    ASSERT_NE(saved, nullptr);
    EXPECT_FALSE(saved->isNovice);

    screen().CloseTutorial();
    engine().runFrame();
    EXPECT_FALSE(screen().tutorial->activeSelf());
    EXPECT_TRUE(screen().HeaderPanel->activeSelf());

    // Opens the scene again with the flag as the first visit left it; the header has to be there
    // at once.
    open(1);
    EXPECT_FALSE(screen().tutorial->activeSelf());
    EXPECT_TRUE(screen().HeaderPanel->activeSelf());
}

TEST_F(CategoryScreenTest, ChoosingACategoryRecordsItKeepsTheChapterAndOpensTheStudyList) {
    // A reference to the global record itself, so the checks after the press see what the screen
    // wrote to it.
    Progress& progress = *GlobalState::gProgress;
    progress.Category = 1;
    progress.Chapter = 5;
    progress.HistoryChapter = 5;
    progress.Location = static_cast<int>(LOCATION::Category);
    // Stores the starting state, so the values loaded at the end prove a new save by the button.
    UtilLocalStorage::SaveStorage(progress);
    open(1);
    card(3).getComponent<engine::ui::Button>()->press();
    // The scene changes while frames run, not inside press().
    engine().runFrames(3);
    EXPECT_EQ(engine().scenes().activeSceneNumber(), 2);
    EXPECT_EQ(progress.Category, 3);
    EXPECT_EQ(progress.HistoryCategory, 3);
    EXPECT_EQ(progress.Location, static_cast<int>(LOCATION::StudyList));
    // The chapter stays at 5 although the category went from 1 to 3.
    EXPECT_EQ(progress.Chapter, 5);
    auto saved = UtilLocalStorage::LoadStorage<Progress>("Progress");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->Category, 3);
    EXPECT_EQ(saved->Location, static_cast<int>(LOCATION::StudyList));
    EXPECT_EQ(saved->Chapter, 5);
}

TEST_F(CategoryScreenTest, ChoosingWithoutRecordsOnlyWarns) {
    open(1);
    // The record is dropped after opening, so the press is what meets the missing progress. gAuth
    // is still set: the warning covers either one being absent.
    GlobalState::gProgress.reset();
    engine::Log::Capture log;
    card(1).getComponent<engine::ui::Button>()->press();
    engine().runFrames(3);
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "No GlobalState.gAuth! or GlobalState.gProgress"));
    EXPECT_EQ(engine().scenes().activeSceneNumber(), 1);
}

}  // namespace
