// The sticker board and the achievement dialog's swiper on a live app: score bands, where story
// stickers go, the dots' colours and the glide's end position.
#include <gtest/gtest.h>

#include <memory>

#include "app/account/ModalUserAchieveController.h"
#include "app/account/TotalStickerController.h"
#include "app/layouts/AchievementLayout.h"
#include "app/navigation/UtilScrollSwiper.h"
#include "app/state/GlobalState.h"
#include "app/state/Sticker.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"
#include "tests/app/support/LiveApp.h"
#include "tests/support/AppStateReset.h"

namespace {

// A band is the score rounded down to tens, from 70 up to 100: 85 gives 80, 99 gives 90 and 120
// stays at 100. The pair 69 and 70 pins the lower edge, under which there is no band.
TEST(ScoreBands, PickTheBandOfTheScore) {
    struct Case {
        int score;
        std::optional<std::string> band;
    };
    const Case cases[] = {{85, "80"}, {100, "100"}, {120, "100"}, {69, std::nullopt}, {70, "70"}, {99, "90"}};
    for (const Case& c : cases) EXPECT_EQ(TotalStickerController::ScoreBand(c.score), c.band) << c.score;
}

// Runs each test on a live app with one filled chapter, category 2 chapter 3. Its two story
// stickers, the exercise sticker and the score of 85 are the four filled slots that the counts and
// ranks below rest on.
class AchievementsTest : public ::testing::Test {
protected:
    void SetUp() override {
        app_.expectReady();
        apptest::resetAppState();
        apptest::installShippedTables();
        apptest::setOfflineLearner();
        Sticker book;
        Sticker::Content& chapter = book.GetContent(2, 3);
        chapter.scenario[4] = "Images/Common/sticker4";
        chapter.scenario[5] = "Images/Common/sticker5";
        chapter.exercise = "Images/Common/sticker_exercise";
        chapter.assessment = "85";
        // The record has to be in place before the content is built and its first frames run, as
        // the board, counts and level are filled from it.
        GlobalState::gProgress->Stickers = book;
        engine::Node& canvas = engine::ui::createCanvas(app_.engine());
        root_ = &engine::ui::createUiNode(canvas, "Achievements");
        buildAchievementContent(*root_);
        app_.engine().runFrames(3);
        controller_ = root_->getComponent<ModalUserAchieveController>();
        board_ = root_->find("StickerBoard")->getComponent<TotalStickerController>();
        swiper_ = root_->find("Viewport/Swiper")->getComponent<UtilScrollSwiper>();
    }
    void TearDown() override {
        // The app goes first, so no live component is left when the global state is reset.
        app_.close();
        apptest::resetAppState();
    }

    // Also false when the path does not exist, so a test that means a missing node has to check
    // find for null itself. Parents are not considered.
    bool on(const std::string& path) {
        engine::Node* node = root_->find("StickerBoard/" + path);
        return node && node->activeSelf();
    }
    // Counts from 0 in child order, while currentPage counts from 1: page 2 belongs to dot(1). An
    // index past the last dot gives a default colour.
    engine::Color dot(int index) {
        int i = 0;
        for (const auto& child : root_->find("Pagination")->children())
            if (i++ == index) return child->getComponent<engine::ui::Image>()->color();
        return {};
    }

    apptest::LiveApp app_{"vk_achieve"};
    engine::Node* root_ = nullptr;
    ModalUserAchieveController* controller_ = nullptr;
    TotalStickerController* board_ = nullptr;
    UtilScrollSwiper* swiper_ = nullptr;
};

TEST_F(AchievementsTest, StoryFourAndFiveGoToTheirGroupsAndTheScoreShowsItsBand) {
    board_->GetSticker(2, 3);
    EXPECT_TRUE(on("Scenario1/Story4/On"));
    EXPECT_TRUE(on("Scenario2/Story5/On"));
    EXPECT_FALSE(on("Scenario1/Story0/On"));
    // Story 4 belongs to the first group and story 5 to the second, so Scenario1 has no Story5
    // node at all, not just one that is off.
    EXPECT_EQ(root_->find("StickerBoard/Scenario1/Story5"), nullptr);
    EXPECT_TRUE(on("Stickers/Lock3/On"));
    EXPECT_FALSE(on("Stickers/Lock1/On"));
    EXPECT_TRUE(on("Stickers/Lock4/ScorePanel/80"));
    EXPECT_FALSE(on("Stickers/Lock4/ScorePanel/90"));
    EXPECT_EQ(root_->find("StickerBoard/Stickers/Lock4/ScorePanel/Score")->getComponent<engine::ui::Text>()->text(),
              "85");
    // Another chapter clears what the first showed.
    board_->GetSticker(1, 1);
    EXPECT_FALSE(on("Scenario2/Story5/On"));
    EXPECT_FALSE(on("Stickers/Lock4/ScorePanel"));
    // The learner's record is not touched by looking.
    EXPECT_EQ(GlobalState::gProgress->Stickers->Contents.count(CATEGORY::TRAVEL), 0u);
}

TEST_F(AchievementsTest, OnePagePerCategoryWithDotsThatFollowTheSwipe) {
    EXPECT_EQ(controller_->pageCount(), 6);
    EXPECT_EQ(swiper_->pageCount, 6);
    EXPECT_EQ(dot(0), UtilScrollSwiper::kCurrentDot);
    EXPECT_EQ(dot(1), UtilScrollSwiper::kOtherDot);
    const float width = static_cast<float>(swiper_->parentWidth);
    // A drag of 40% of the width turns the page and the 29% one further down does not, so the
    // threshold lies between them.
    swiper_->OnDrag({800, 500}, {800 - width * 0.4f, 500});
    swiper_->OnEndDrag();
    // Stops as soon as the glide is over; the limit keeps a glide that never ends from hanging the
    // test.
    app_.runUntil([&] { return !swiper_->isGliding(); }, 120);
    EXPECT_EQ(swiper_->currentPage, 2);
    EXPECT_EQ(dot(0), UtilScrollSwiper::kOtherDot);
    EXPECT_EQ(dot(1), UtilScrollSwiper::kCurrentDot);
    // The strip sits at -(page - 1) * width, so page 2 is at -width.
    EXPECT_FLOAT_EQ(swiper_->stripPosition().x, -width) << "the glide ends on the page";
    // Below the threshold it springs back.
    swiper_->OnDrag({800, 500}, {800 - width * 0.29f, 500});
    swiper_->OnEndDrag();
    app_.runUntil([&] { return !swiper_->isGliding(); }, 120);
    EXPECT_EQ(swiper_->currentPage, 2);
    EXPECT_FLOAT_EQ(swiper_->stripPosition().x, -width);
    // The second page's chapter 3 counts its two story stickers.
    EXPECT_EQ(root_->find("Viewport/Swiper/Page2/Grid/Chapter3/Count")->getComponent<engine::ui::Text>()->text(),
              "2/8");
    // Four filled slots (two endings, the exercise, the score): level 2, the intern.
    const std::string level = root_->find("Level")->getComponent<engine::ui::Text>()->text();
    EXPECT_NE(level.find(" 2  인턴"), std::string::npos) << level;
    const std::string count = root_->find("StickerCount")->getComponent<engine::ui::Text>()->text();
    // The blank before the digit is checked too, so 14 would not pass as 4.
    EXPECT_EQ(count.substr(count.size() - 2), " 4") << count;
}

TEST_F(AchievementsTest, TheRankIsTheKoreanTitleWithTheLearnersOwnBesideIt) {
    struct Case {
        LANGCODE lang;
        const char* level;
    };
    // Four filled slots: level 2, the intern.
    const Case cases[] = {
        {LANGCODE::KOR, "레벨 2  인턴"},
        {LANGCODE::ENG, "Level 2  인턴 (Intern)"},
        {LANGCODE::VNM, "Cấp độ 2  인턴 (Thực tập sinh)"},
        {LANGCODE::RUS, "Уровень 2  인턴 (Стажёр)"},
    };
    for (const Case& c : cases) {
        // The language is set first and a fresh copy built after it, beside the fixture's own, so
        // that the labels are made in that language.
        GlobalState::gAuth->langCode = c.lang;
        engine::Node& again = engine::ui::createUiNode(*root_->parent(), "Again");
        buildAchievementContent(again);
        app_.engine().runFrames(3);
        EXPECT_EQ(again.find("Level")->getComponent<engine::ui::Text>()->text(), c.level);
        again.destroy();
        app_.engine().runFrames(1);
    }
}

TEST_F(AchievementsTest, ShownAgainAfterADialogOverItTheStripAndTheDotsAgreeOnTheFirstPage) {
    const float width = static_cast<float>(swiper_->parentWidth);
    swiper_->OnDrag({800, 500}, {800 - width * 0.4f, 500});
    swiper_->OnEndDrag();
    app_.runUntil([&] { return !swiper_->isGliding(); }, 120);
    ASSERT_EQ(swiper_->currentPage, 2);
    // My page opens over the dialog and closes again.
    root_->setActive(false);
    app_.engine().runFrames(1);
    root_->setActive(true);
    app_.engine().runFrames(1);
    // Strip position, page number and dots are separate values, so each is checked: a reset of one
    // alone would leave the dialog showing one page and counting another.
    EXPECT_FLOAT_EQ(swiper_->stripPosition().x, 0);
    EXPECT_EQ(swiper_->currentPage, 1);
    EXPECT_EQ(dot(0), UtilScrollSwiper::kCurrentDot);
    EXPECT_EQ(dot(1), UtilScrollSwiper::kOtherDot);
    // And the next swipe goes on from there, to page 2.
    swiper_->OnDrag({800, 500}, {800 - width * 0.4f, 500});
    // From a page number still at 2 this swipe would end on page 3, at -2 * width.
    swiper_->OnEndDrag();
    app_.runUntil([&] { return !swiper_->isGliding(); }, 120);
    EXPECT_EQ(swiper_->currentPage, 2);
    EXPECT_FLOAT_EQ(swiper_->stripPosition().x, -width);
    EXPECT_EQ(dot(1), UtilScrollSwiper::kCurrentDot);
    EXPECT_EQ(dot(0), UtilScrollSwiper::kOtherDot);
}

TEST_F(AchievementsTest, TheBoardShowsTheChapterOfStudyEvenWhenItStartsAfterTheDialog) {
    // The learner is in entertainment chapter 3, where the stickers are.
    GlobalState::gProgress->Category = 2;
    GlobalState::gProgress->Chapter = 3;
    engine::Node& again = engine::ui::createUiNode(*root_->parent(), "Again");
    // SetUp built its content before this chapter was set, so a second copy is needed. GetSticker
    // is not called: the board has to find the chapter by itself.
    buildAchievementContent(again);
    app_.engine().runFrames(3);
    EXPECT_TRUE(again.find("StickerBoard/Scenario1/Story4/On")->activeSelf());
    EXPECT_TRUE(again.find("StickerBoard/Stickers/Lock3/On")->activeSelf());
}

}  // namespace
