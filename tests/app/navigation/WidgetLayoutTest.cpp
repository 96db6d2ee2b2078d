// The small layout widgets: grid cells sized to the canvas, a panel kept inside the safe area,
// and the element pushed down below a label that wraps.
#include <gtest/gtest.h>

#include <vector>

#include "app/navigation/AutoLineBreak.h"
#include "app/navigation/GridController.h"
#include "app/navigation/UtilSafeAreaFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Node;
using engine::ui::RectTransform;
using WidgetLayoutTest = engine::ui::test::UiFixture;

// Gives small layout widgets their inputs, runs a frame and reads back the layout values they
// wrote. GridController sets the cell size and column count of the grid on its own node, and
// UtilSafeAreaFitter turns the safe area into anchors. AutoLineBreak compares a label's height
// with the height of one line and shifts another element to match. References and settings are
// assigned before the first frame, and later changes are picked up by the frame that follows.
TEST_F(WidgetLayoutTest, GridCellsShareTheCanvasWidthLessAWholeNumberPaddingShare) {
    struct Case {
        int column;
        int padding;
        float cellWidth;
    };
    // The width is 1080 / column less padding / column in whole numbers. One column gives 1080 -
    // 40, two give 540 - 20, and seven give about 154.29 - 5, since 40 / 7 is cut to 5.
    const std::vector<Case> cases = {
        {1, 40, 1040}, {2, 40, 520},
        {3, 40, 347},  // 360 - 40 / 3 with the share rounded down to 13
        {3, 0, 360},   {7, 40, 1080.0f / 7 - 5},
    };
    for (const auto& c : cases) {
        Node& list = node(canvas(), "Grid", {0, 0}, {1, 1}, {0, 0});
        auto& grid = list.addComponent<engine::ui::GridLayoutGroup>();
        auto& controller = list.addComponent<GridController>();
        controller.canvas = canvas().handle();
        controller.column = c.column;
        controller.padding = c.padding;
        engine().runFrame();
        EXPECT_FLOAT_EQ(grid.cellSize().x, c.cellWidth) << c.column << " columns, padding " << c.padding;
        // The height is the same in all cases: neither the column count nor the padding changes
        // it.
        EXPECT_FLOAT_EQ(grid.cellSize().y, 100);
        EXPECT_EQ(grid.constraint(), engine::ui::GridConstraint::FixedColumnCount);
        EXPECT_EQ(grid.constraintCount(), c.column);
        list.destroy();
        engine().runFrame();
    }
}

TEST_F(WidgetLayoutTest, SafeAreaFitterAnchorsThePanelToTheSafeAreaAndFollowsItsChanges) {
    backend().setScreenSize(1080, 2400);
    // Given as x, y, width and height. The area starts at 100 and ends at 100 + 2200 = 2300, and
    // the anchors are these edges divided by the screen height of 2400.
    backend().setSafeArea({0, 100, 1080, 2200});
    Node& panel = node(canvas(), "SafeArea", {0, 0}, {1, 1}, {0, 0});
    panel.addComponent<UtilSafeAreaFitter>();
    engine().runFrame();
    EXPECT_NEAR(rect(panel).anchorMin().x, 0, 1e-4);
    EXPECT_NEAR(rect(panel).anchorMin().y, 100.0 / 2400, 1e-4);
    EXPECT_NEAR(rect(panel).anchorMax().x, 1, 1e-4);
    EXPECT_NEAR(rect(panel).anchorMax().y, 2300.0 / 2400, 1e-4);
    // With zero offsets the panel's edges lie exactly on its anchors, so the anchors alone decide
    // its place.
    EXPECT_EQ(rect(panel).offsetMin(), (engine::Vector2{0, 0}));
    EXPECT_EQ(rect(panel).offsetMax(), (engine::Vector2{0, 0}));

    // Turning the phone or a new system bar: the next frame takes the new area.
    backend().setSafeArea({60, 0, 960, 2400});
    engine().runFrame();
    EXPECT_NEAR(rect(panel).anchorMin().x, 60.0 / 1080, 1e-4);
    EXPECT_NEAR(rect(panel).anchorMin().y, 0, 1e-4);
    // The right edge is x plus width, 60 + 960 = 1020, divided by the screen width of 1080.
    EXPECT_NEAR(rect(panel).anchorMax().x, 1020.0 / 1080, 1e-4);
    EXPECT_NEAR(rect(panel).anchorMax().y, 1, 1e-4);
}

class AutoLineBreakTest : public engine::ui::test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Node& labelNode = node(canvas(), "Label", {0.5f, 1}, {0.5f, 1}, {800, 60}, {0, -100}, {0.5f, 1});
        label_ = &labelNode.addComponent<engine::ui::Text>();
        label_->setFontSize(40);
        label_->setText("One line");
        below_ = &node(canvas(), "Below", {0, 0}, {1, 1}, {0, 0});
        // No frame is run in SetUp(), so a test can still change the label or the element before
        // the widget first looks at them.
        auto& breaker = canvas().addComponent<AutoLineBreak>();
        breaker._txt = label_->handle<engine::ui::Text>();
        breaker._bottomObj = rect(*below_).handle<RectTransform>();
        breaker_ = &breaker;
    }

    engine::ui::Text* label_ = nullptr;
    Node* below_ = nullptr;
    AutoLineBreak* breaker_ = nullptr;
};

TEST_F(AutoLineBreakTest, OneLineLeavesTheElementBelowWhereItIs) {
    rect(*below_).setOffsetMin({0, -5});  // the first look puts it back to zero
    engine().runFrame();
    engine().runFrame();
    EXPECT_GT(breaker_->LineHeight(), 0);
    // With a single line the preferred height equals the line height, so there are no extra lines
    // to shift by.
    EXPECT_FLOAT_EQ(label_->preferredHeight(), breaker_->LineHeight());
    EXPECT_EQ(rect(*below_).offsetMin(), (engine::Vector2{0, 0}));
    EXPECT_EQ(rect(*below_).offsetMax(), (engine::Vector2{0, 0}));
    // The measuring copy is gone.
    EXPECT_EQ(label_->node().childCount(), 0u);
}

TEST_F(AutoLineBreakTest, ThreeLinesMoveTheElementDownByTheExtraLinesAndBackWhenShorter) {
    engine().runFrame();
    // Read while the label still has one line, to serve as the unit for the three line case.
    const float line = breaker_->LineHeight();
    ASSERT_GT(line, 0);

    label_->setText("First\nSecond\nThird");
    engine().runFrame();
    const float height = label_->preferredHeight();
    EXPECT_NEAR(height, 3 * line, 1.0f);
    // With a height of three lines the lower edge goes to minus four lines and the upper edge to
    // minus two. Two is the number of extra lines, so the top of the element moves down by exactly
    // those.
    EXPECT_FLOAT_EQ(rect(*below_).offsetMin().y, -(height + line));
    EXPECT_FLOAT_EQ(rect(*below_).offsetMax().y, line - height);
    EXPECT_FLOAT_EQ(rect(*below_).offsetMin().x, 0);
    EXPECT_FLOAT_EQ(rect(*below_).offsetMax().x, 0);

    label_->setText("Short again");
    engine().runFrame();
    // Back to exact zero: the offsets follow from the current height and do not build up from one
    // text change to the next.
    EXPECT_EQ(rect(*below_).offsetMin(), (engine::Vector2{0, 0}));
    EXPECT_EQ(rect(*below_).offsetMax(), (engine::Vector2{0, 0}));
}

}  // namespace
