// The developer console's controller on a live headless app: its buttons made from the tables,
// the choice kept in the current progress (a category starts a new one), the jump into a study
// screen and the warnings when the choice or the argument is incomplete, and the record buttons.
#include <gtest/gtest.h>

#include <string>

#include "app/settings/DebugController.h"
#include "app/state/GlobalState.h"
#include "app/state/StartupTables.h"
#include "app/state/UtilLocalStorage.h"
#include "engine/core/Log.h"
#include "engine/ui/UiNode.h"
#include "tests/app/navigation/NavigationTestFixture.h"

namespace {

constexpr int kConsoleStandIn = 9;

class DebugControllerTest : public NavigationTest {
protected:
    void SetUp() override {
        NavigationTest::SetUp();
        registerStartTemplates(engine());
        // Puts the console together by hand: its five tables and the two nodes its buttons go
        // under. The tests find these nodes again by the names given here.
        extras[kConsoleStandIn] = [](engine::Node& canvas) {
            auto& console = canvas.addComponent<DebugController>();
            StartupTables tables = LoadStartupTables(VK_DATA_DIR);
            console.categoryData = tables.categoryData;
            console.chapterData = tables.chapterData;
            console.locationData = tables.locationData;
            console.studySceneData = tables.studySceneData;
            console.guiTextData = tables.guiTextData;
            engine::Node& categories = engine::ui::createUiNode(canvas, "CategoryContent");
            engine::Node& chapters = engine::ui::createUiNode(canvas, "ChapterContent");
            console.CategoryContent = categories.handle();
            console.ChapterContent = chapters.handle();
        };
        // Gives the "12-Word" jump a scene to land on.
        engine().scenes().registerScene(12, "Exercise", [this](engine::Engine& e) { buildStandIn(e, 12); });
    }
    // Looks on the present canvas at each call, so it may be used only while the console's scene
    // is open, not after a jump.
    DebugController& console() { return *canvas().getComponent<DebugController>(); }
};

TEST_F(DebugControllerTest, ItMakesOneButtonPerCategoryAndForTheFirstTwelveChapters) {
    open(kConsoleStandIn);
    engine::Node* categories = canvas().find("CategoryContent");
    engine::Node* chapters = canvas().find("ChapterContent");
    ASSERT_EQ(categories->childCount(), GlobalState::gCategoryData->size());
    EXPECT_EQ(categories->child(0).name(), "Category1");
    EXPECT_EQ(chapters->childCount(), 12u);
    // Children count from 0 but names from 1, so child 11 is "Chapter12".
    EXPECT_EQ(chapters->child(11).name(), "Chapter12");
    ASSERT_NE(GlobalState::gProgress, nullptr);
}

TEST_F(DebugControllerTest, TheChoiceGoesIntoTheProgressAndTheJumpLandsOnTheStudyScreen) {
    open(kConsoleStandIn);
    engine::Log::Capture log;
    // Nothing is chosen yet, so even a well-formed argument only brings the warning that both
    // choices are needed.
    console().MoveScene("12-Word");
    EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "카테고리 | 챕터 둘 다 선택"));

    console().SetCategory(2);
    console().SetChapter(4);
    // Replaces the progress holding category 2 and chapter 4, so a chapter must be set again
    // before the jump below can work.
    console().SetCategory(3);
    EXPECT_FALSE(GlobalState::gProgress->Chapter.has_value()) << "a category starts a new progress";
    console().SetChapter(1);
    EXPECT_EQ(activeScene(), kConsoleStandIn);

    // Category 3 and chapter 1 are set by now, so only the argument can stop the jump: "12" has no
    // word, "x-word" no number, and "99-word" has the right form but still leads nowhere.
    for (const char* bad : {"", "12", "x-word", "99-word"}) {
        log.clear();
        console().MoveScene(bad);
        engine().runFrames(1);
        EXPECT_EQ(activeScene(), kConsoleStandIn) << bad;
        EXPECT_TRUE(log.contains(engine::LogLevel::Warning, "")) << bad;
    }
    // The part before the dash picks scene 12, the part after it becomes the progress's Location.
    console().MoveScene("12-Word");
    engine().runFrames(2);
    EXPECT_EQ(activeScene(), 12);
    EXPECT_EQ(GlobalState::gProgress->Location, static_cast<int>(LOCATION::Word)) << "compared in lower case";
    EXPECT_EQ(GlobalState::gProgress->Category, 3);
    EXPECT_EQ(GlobalState::gProgress->Chapter, 1);
}

TEST_F(DebugControllerTest, TheLocationWordsOfTheJump) {
    // Case does not matter, and a word without a match gives Home, which here includes "grammar".
    const std::pair<const char*, LOCATION> cases[] = {
        {"scenario", LOCATION::Scenario},           {"Word", LOCATION::Word},    {"EXERCISE", LOCATION::Exercise},
        {"handleImage", LOCATION::TempHandleImage}, {"grammar", LOCATION::Home}, {"", LOCATION::Home}};
    for (const auto& [word, location] : cases) EXPECT_EQ(DebugController::LocationOfWord(word), location) << word;
}

TEST_F(DebugControllerTest, SavingStickersWritesTheCurrentProgressAsTheOfflineOne) {
    open(kConsoleStandIn);
    console().SetCategory(5);
    console().SetChapter(7);
    console().SetSticker();
    // Reads the record back from storage, so the check covers what was written and not just
    // gProgress.
    const auto stored = UtilLocalStorage::LoadStorage<Progress>("Progress.offline");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->Category, 5);
    EXPECT_EQ(stored->Chapter, 7);
    // Capturing starts after the save, so the message must come from GetStickerTotalCnt.
    engine::Log::Capture log;
    console().GetStickerTotalCnt();
    EXPECT_TRUE(log.contains(engine::LogLevel::Information, "count is > 0"));
}

}  // namespace
