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

TEST(ScoreBands, PickTheBandOfTheScore) {
    struct Case {
        int score;
        std::optional<std::string> band;
    };
    const Case cases[] = {{85, "80"}, {100, "100"}, {120, "100"}, {69, std::nullopt}, {70, "70"}, {99, "90"}};
    for (const Case& c : cases) EXPECT_EQ(TotalStickerController::ScoreBand(c.score), c.band) << c.score;
}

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
        app_.close();
        apptest::resetAppState();
    }

    bool on(const std::string& path) {
        engine::Node* node = root_->find("StickerBoard/" + path);
        return node && node->activeSelf();
    }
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
    EXPECT_EQ(root_->find("StickerBoard/Scenario1/Story5"), nullptr);
    EXPECT_TRUE(on("Stickers/Lock3/On"));
    EXPECT_FALSE(on("Stickers/Lock1/On"));
    EXPECT_TRUE(on("Stickers/Lock4/ScorePanel/80"));
    EXPECT_FALSE(on("Stickers/Lock4/ScorePanel/90"));
    EXPECT_EQ(root_->find("StickerBoard/Stickers/Lock4/ScorePanel/Score")->getComponent<engine::ui::Text>()->text(), "85");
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
    swiper_->OnDrag({800, 500}, {800 - width * 0.4f, 500});
    swiper_->OnEndDrag();
    app_.runUntil([&] { return !swiper_->isGliding(); }, 120);
    EXPECT_EQ(swiper_->currentPage, 2);
    EXPECT_EQ(dot(0), UtilScrollSwiper::kOtherDot);
    EXPECT_EQ(dot(1), UtilScrollSwiper::kCurrentDot);
    EXPECT_FLOAT_EQ(swiper_->stripPosition().x, -width) << "the glide ends on the page";
    // Below the threshold it springs back.
    swiper_->OnDrag({800, 500}, {800 - width * 0.29f, 500});
    swiper_->OnEndDrag();
    app_.runUntil([&] { return !swiper_->isGliding(); }, 120);
    EXPECT_EQ(swiper_->currentPage, 2);
    EXPECT_FLOAT_EQ(swiper_->stripPosition().x, -width);
    // The second page's chapter 3 counts its two story stickers.
    EXPECT_EQ(root_->find("Viewport/Swiper/Page2/Grid/Chapter3/Count")->getComponent<engine::ui::Text>()->text(), "2/8");
    // Four filled slots (two endings, the exercise, the score): level 2, the intern.
    const std::string level = root_->find("Level")->getComponent<engine::ui::Text>()->text();
    EXPECT_NE(level.find(" 2  인턴"), std::string::npos) << level;
    const std::string count = root_->find("StickerCount")->getComponent<engine::ui::Text>()->text();
    EXPECT_EQ(count.substr(count.size() - 2), " 4") << count;
}

} // namespace
