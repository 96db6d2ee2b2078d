// The dialogue list's layout on a live headless UI: rows stacked from the top with the smallest
// height, the container as tall as its rows (so that the scroll view scrolls over them), and the
// optional leading picture.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/study/ScenarioItem.h"
#include "app/study/ScenarioListLayout.h"
#include "engine/core/Engine.h"
#include "engine/media/Picture.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiNode.h"
#include "tests/app/support/LiveApp.h"

namespace {

namespace ui = engine::ui;

class ScenarioListLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        app_.expectReady();
        engine::Node& canvas = ui::createCanvas(app_.engine(), "Canvas");
        engine::Node& area = ui::createUiNode(canvas, "Area");
        auto& areaRect = ui::RectTransform::required(area);
        areaRect.setAnchors({0, 1}, {0, 1});
        areaRect.setPivot({0, 1});
        areaRect.setSizeDelta({kWidth, kHeight});
        engine::Node& content = ui::createUiNode(area, "Content");
        auto& rect = ui::RectTransform::required(content);
        rect.setAnchors({0, 0}, {1, 1});
        rect.setPivot({0.5f, 1});
        list_ = &content.addComponent<ScenarioListLayout>();
        list_->parentObject = area.handle();
        list_->setPadding({16, 24, 20, 20});
        list_->cellSize = {0, 100};
        list_->spacing = {0, 10};
        content_ = &content;
    }

    engine::Node& addRow(float heightChat, float startHeight = 50) {
        engine::Node& row = ui::createUiNode(*content_, "Row" + std::to_string(content_->childCount()));
        ui::RectTransform::required(row).setSizeDelta({300, startHeight});
        row.addComponent<ScenarioItem>().HeightChat = heightChat;
        return row;
    }

    void layOut() { ui::forceRebuildLayoutImmediate(ui::RectTransform::required(*content_)); }

    // A child's top edge, measured down from the container's top, and its size.
    static float top(const engine::Node& node) {
        const auto& rect = ui::RectTransform::required(node);
        return -rect.anchoredPosition().y - rect.size().y * (1 - rect.pivot().y);
    }
    static float height(const engine::Node& node) { return ui::RectTransform::required(node).size().y; }
    float containerHeight() const { return ui::RectTransform::required(*content_).size().y; }

    static constexpr float kWidth = 1080, kHeight = 800;
    apptest::LiveApp app_{"vk_list_layout"};
    ScenarioListLayout* list_ = nullptr;
    engine::Node* content_ = nullptr;
};

TEST_F(ScenarioListLayoutTest, RowsStackFromTheTopAtLeastTheSmallestHeightAndTheContainerFitsThem) {
    std::vector<engine::Node*> rows{&addRow(80), &addRow(120), &addRow(60)};
    layOut();
    const float tops[] = {20, 130, 260}, heights[] = {100, 120, 100};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_FLOAT_EQ(top(*rows[i]), tops[i]) << i;
        EXPECT_FLOAT_EQ(height(*rows[i]), heights[i]) << i;
        const auto& rect = ui::RectTransform::required(*rows[i]);
        EXPECT_FLOAT_EQ(rect.size().x, kWidth - 16 - 24) << i;
        EXPECT_FLOAT_EQ(rect.anchoredPosition().x - rect.size().x * rect.pivot().x, 16) << i;
    }
    EXPECT_FLOAT_EQ(list_->cellSize.x, kWidth - 40);
    // s = 350; the container is 20 + 350 + 20 tall, hung from its parent's top edge.
    EXPECT_FLOAT_EQ(containerHeight(), 390);
    const auto& own = ui::RectTransform::required(*content_);
    EXPECT_FLOAT_EQ(own.offsetMax().y, 0);
    EXPECT_FLOAT_EQ(own.offsetMin().y, kHeight - 390);

    // More rows than the visible area: the container grows past it (a negative bottom offset).
    for (int i = 0; i < 6; ++i) addRow(150);
    layOut();
    EXPECT_FLOAT_EQ(containerHeight(), 20 + 350 + 6 * 160 + 20);
    EXPECT_LT(own.offsetMin().y, 0);
}

TEST_F(ScenarioListLayoutTest, WithoutRowsTheContainerIsItsMargins) {
    layOut();
    EXPECT_FLOAT_EQ(containerHeight(), 40);
}

TEST_F(ScenarioListLayoutTest, ALeadingPictureTakesTheFullWidthInProportion) {
    engine::Node& first = addRow(0, 300);
    auto& image = first.addComponent<ui::Image>();
    image.setPicture(std::make_shared<engine::Picture>(540, 270));
    list_->imageFirst = image.handle<ui::Image>();
    engine::Node& second = addRow(80);
    layOut();
    // 300 x (1080 / 540): the picture's height follows the row's own height in the parent's width.
    EXPECT_FLOAT_EQ(list_->firstImageHeight, 600);
    EXPECT_FLOAT_EQ(top(first), 0);
    EXPECT_FLOAT_EQ(height(first), 600);
    EXPECT_FLOAT_EQ(ui::RectTransform::required(first).size().x, kWidth);
    // The first row still counts its smallest height in s.
    EXPECT_FLOAT_EQ(top(second), 20 + 110);
    EXPECT_FLOAT_EQ(containerHeight(), 600 + 220 + 40);
}

TEST_F(ScenarioListLayoutTest, RowsAfterALeadingPictureAreShiftedByItsHeight) {
    list_->IsImageExist = true;
    engine::Node& first = addRow(0, 200);
    engine::Node& second = addRow(120);
    layOut();
    // e = 200 (the first row before this pass) + 10 + 20; the second row: s + top + (e - h).
    EXPECT_FLOAT_EQ(top(first), 20);
    EXPECT_FLOAT_EQ(top(second), 110 + 20 + (230 - 120));
}

}  // namespace
