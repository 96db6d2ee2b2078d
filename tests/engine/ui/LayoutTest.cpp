// Layout groups, layout elements, content size fitting and custom layouts, run through the
// Layout stage (dirty roots) and through forceRebuildLayoutImmediate.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine::ui::test {
namespace {

using LayoutTest = UiFixture;

// Builds small trees of groups and elements, lays them out and compares the resulting rectangles
// with values worked out by hand. element() attaches the sizes a child asks for; -1 leaves a value
// open, so another component on the node, such as a nested group, can supply it. Layout runs
// either in a frame, which handles the roots waiting in LayoutRebuilder, or at once through
// forceRebuildLayoutImmediate. Widths are settled before heights, which lets wrapped texts report
// a height that fits. The custom layout near the end goes through the same passes as the built-in
// groups.
LayoutElement& element(Node& n, float minW, float prefW, float flexW, float minH, float prefH, float flexH) {
    auto& e = n.addComponent<LayoutElement>();
    e.setMinWidth(minW);
    e.setPreferredWidth(prefW);
    e.setFlexibleWidth(flexW);
    e.setMinHeight(minH);
    e.setPreferredHeight(prefH);
    e.setFlexibleHeight(flexH);
    return e;
}

TEST_F(LayoutTest, VerticalGroupStacksChildrenWithPaddingAndSpacing) {
    Node& list = node(canvas(), "List", {0, 1}, {0, 1}, {400, 1000}, {0, 0}, {0, 1});
    auto& group = list.addComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom: children start at x = 10 and y = 30.
    group.setPadding({10, 20, 30, 40});
    group.setSpacing(5);
    group.setChildForceExpandHeight(false);
    for (float h : {100.f, 50.f, 70.f}) element(createUiNode(list, "Item"), -1, -1, -1, -1, h, -1);
    engine().runFrame();
    // Width = 400 - 10 - 20 (force-expanded across); heights as preferred.
    expectRect(world(list.child(0)), {10, 30, 370, 100}, "first");
    // 30 + 100 + 5 = 135 here, then 135 + 50 + 5 = 190 for the third.
    expectRect(world(list.child(1)), {10, 135, 370, 50}, "second");
    expectRect(world(list.child(2)), {10, 190, 370, 70}, "third");
    // The bottom padding of 40 shows up in this total of 300; the list itself stays 1000 high, as
    // it has no fitter.
    EXPECT_FLOAT_EQ(LayoutUtility::preferredHeight(rect(list)), 30 + 100 + 5 + 50 + 5 + 70 + 40);
}

TEST_F(LayoutTest, FlexibleSpaceIsSharedAndMinimumsHoldWhenShort) {
    Node& row = node(canvas(), "Row", {0, 1}, {0, 1}, {1000, 100}, {0, 0}, {0, 1});
    auto& group = row.addComponent<HorizontalLayoutGroup>();
    group.setChildForceExpandWidth(false);
    element(createUiNode(row, "Fixed"), 100, 200, 0, -1, -1, -1);
    element(createUiNode(row, "Flex1"), 50, 100, 1, -1, -1, -1);
    element(createUiNode(row, "Flex3"), 50, 100, 3, -1, -1, -1);
    forceRebuildLayoutImmediate(rect(row));
    // 1000 - 400 preferred = 600 spare, split 1:3.
    EXPECT_NEAR(world(row.child(0)).width, 200, 0.01);
    // The flexible weights 0, 1 and 3 give 0, 150 and 450 on top of the preferred widths, so the
    // last child starts at 200 + 250 = 450.
    EXPECT_NEAR(world(row.child(1)).width, 250, 0.01);
    EXPECT_NEAR(world(row.child(2)).width, 550, 0.01);
    EXPECT_NEAR(world(row.child(2)).x, 450, 0.01);

    // Narrower than the preferred total: between minimum (200) and preferred (400).
    rect(row).setSizeDelta({300, 100});
    forceRebuildLayoutImmediate(rect(row));
    // 300 is halfway from 200 to 400, so each child gets its minimum plus half of the way to its
    // preferred width: 100 + 50, 50 + 25 and 50 + 25. The flexible weights play no part when there
    // is nothing to spare.
    EXPECT_NEAR(world(row.child(0)).width, 150, 0.01);
    EXPECT_NEAR(world(row.child(1)).width, 75, 0.01);
    EXPECT_NEAR(world(row.child(2)).width, 75, 0.01);
}

TEST_F(LayoutTest, NestedGroupsWithLayoutElementsAndIgnoredChild) {
    // A row: a fixed-width icon column and a flexible column of two lines; a badge ignores layout.
    Node& row = node(canvas(), "Row", {0, 1}, {0, 1}, {800, 300}, {0, 0}, {0, 1});
    auto& h = row.addComponent<HorizontalLayoutGroup>();
    h.setSpacing(20);
    h.setChildForceExpandWidth(false);
    h.setChildForceExpandHeight(true);
    Node& icon = createUiNode(row, "Icon");
    element(icon, -1, 120, 0, -1, -1, -1);
    Node& column = createUiNode(row, "Column");
    // Flexible 1 takes what the icon and the gap leave: 800 - 120 - 20 = 660, from x = 140. The
    // height stays open here, so the column's own group reports it.
    element(column, -1, -1, 1, -1, -1, -1);
    auto& v = column.addComponent<VerticalLayoutGroup>();
    v.setSpacing(10);
    v.setChildForceExpandHeight(false);
    element(createUiNode(column, "Line1"), -1, -1, -1, -1, 60, -1);
    element(createUiNode(column, "Line2"), -1, -1, -1, -1, 40, -1);
    Node& badge = node(row, "Badge", {1, 1}, {1, 1}, {30, 30}, {0, 0}, {1, 1});
    // Once ignored, its 500 counts for nothing and adds no gap; the anchors place it instead, at x
    // = 800 - 30 = 770.
    element(badge, -1, 500, -1, -1, -1, -1).setIgnoreLayout(true);

    engine().runFrame();
    expectRect(world(icon), {0, 0, 120, 300}, "icon");
    expectRect(world(column), {140, 0, 660, 300}, "column");
    expectRect(world(column.child(0)), {140, 0, 660, 60}, "line 1");
    expectRect(world(column.child(1)), {140, 70, 660, 40}, "line 2");
    expectRect(world(badge), {770, 0, 30, 30}, "badge untouched");

    // Growing an inner element rebuilds from the outer group on the next frame.
    column.child(1).getComponent<LayoutElement>()->setPreferredHeight(90);
    auto& layout = *engine().findService<LayoutRebuilder>();
    // The column and the row are both affected, but one root covers them.
    EXPECT_EQ(layout.pendingRoots(), 1u);
    engine().runFrame();
    expectRect(world(column.child(1)), {140, 70, 660, 90}, "line 2 grown");
    EXPECT_FLOAT_EQ(LayoutUtility::preferredHeight(rect(row)), 160);

    // Hiding the icon lets the column take the row from the left.
    icon.setActive(false);
    engine().runFrame();
    // The gap of 20 goes with the icon, so the column gets the full 800.
    expectRect(world(column), {0, 0, 800, 300}, "column without icon");
}

TEST_F(LayoutTest, ReorderingChildrenIsNoticedWithoutAMark) {
    Node& list = node(canvas(), "List", {0, 1}, {0, 1}, {200, 600}, {0, 0}, {0, 1});
    list.addComponent<VerticalLayoutGroup>().setChildForceExpandHeight(false);
    Node& a = createUiNode(list, "A");
    Node& b = createUiNode(list, "B");
    element(a, -1, -1, -1, -1, 100, -1);
    element(b, -1, -1, -1, -1, 50, -1);
    engine().runFrame();
    EXPECT_FLOAT_EQ(world(b).y, 100);
    // No size or component changes here, just the order, so the layout has to find it out by
    // itself.
    b.setSiblingIndex(0);
    engine().runFrame();
    EXPECT_FLOAT_EQ(world(b).y, 0);
    EXPECT_FLOAT_EQ(world(a).y, 50);
}

TEST_F(LayoutTest, IdleFramesDoNotRebuild) {
    Node& list = node(canvas(), "List", {0, 1}, {0, 1}, {200, 600}, {0, 0}, {0, 1});
    list.addComponent<VerticalLayoutGroup>();
    element(createUiNode(list, "A"), -1, -1, -1, -1, 100, -1);
    engine().runFrames(2);
    auto& layout = *engine().findService<LayoutRebuilder>();
    auto before = layout.rebuildCount();
    engine().runFrames(5);
    EXPECT_EQ(layout.rebuildCount(), before);
}

TEST_F(LayoutTest, GridPlacesCellsByCornerAxisAndConstraint) {
    struct Case {
        const char* what;
        Corner corner;
        GridAxis axis;
        GridConstraint constraint;
        int count;
        Vector2 fourthCell;  // top-left of child 3 in canvas units
    };
    // Cells are 100 with a gap of 10, so a step is 110. With three columns child 3 opens the
    // second row, {0, 110}; with two rows it is the lower cell of the second column, {110, 110}.
    // From the upper right the three-column block still sits at the left, so its first column is
    // at 220. From the lower left the second row is the upper one, y = 0. Flexible fits 4, as 4 *
    // 100 + 3 * 10 = 430 is within 450 and five would need 540.
    const Case cases[] = {
        {"rows first, 3 columns",
         Corner::UpperLeft,
         GridAxis::Horizontal,
         GridConstraint::FixedColumnCount,
         3,
         {0, 110}},
        {"columns first, 3 rows", Corner::UpperLeft, GridAxis::Vertical, GridConstraint::FixedRowCount, 3, {110, 0}},
        {"columns first, 2 rows", Corner::UpperLeft, GridAxis::Vertical, GridConstraint::FixedRowCount, 2, {110, 110}},
        {"from the upper right",
         Corner::UpperRight,
         GridAxis::Horizontal,
         GridConstraint::FixedColumnCount,
         3,
         {220, 110}},
        {"from the lower left", Corner::LowerLeft, GridAxis::Horizontal, GridConstraint::FixedColumnCount, 3, {0, 0}},
        {"flexible fits 4 across 450", Corner::UpperLeft, GridAxis::Horizontal, GridConstraint::Flexible, 0, {330, 0}},
    };
    for (const Case& c : cases) {
        Node& grid = node(canvas(), c.what, {0, 1}, {0, 1}, {450, 400}, {0, 0}, {0, 1});
        auto& g = grid.addComponent<GridLayoutGroup>();
        g.setCellSize({100, 100});
        g.setSpacing({10, 10});
        g.setStartCorner(c.corner);
        g.setStartAxis(c.axis);
        g.setConstraint(c.constraint);
        if (c.count) g.setConstraintCount(c.count);
        for (int i = 0; i < 6; ++i) createUiNode(grid, "Cell" + std::to_string(i));
        forceRebuildLayoutImmediate(rect(grid));
        Rect r = world(grid.child(3));
        EXPECT_NEAR(r.x, c.fourthCell.x, 0.01) << c.what;
        EXPECT_NEAR(r.y, c.fourthCell.y, 0.01) << c.what;
        EXPECT_NEAR(r.width, 100, 0.01) << c.what;
        grid.setActive(false);
    }
}

TEST_F(LayoutTest, ContentSizeFitterFollowsWrappedTextHeight) {
    Node& box = node(canvas(), "Box", {0, 1}, {0, 1}, {400, 10}, {0, 0}, {0, 1});
    auto& text = box.addComponent<Text>();
    text.setFontSize(40);
    // The text on the same node supplies the preferred height, and the fitter writes it over the
    // starting height of 10.
    box.addComponent<ContentSizeFitter>().setVerticalFit(FitMode::PreferredSize);

    text.setText("Short");
    engine().runFrame();
    float oneLine = world(box).height;
    EXPECT_GT(oneLine, 30);
    EXPECT_LT(oneLine, 80);

    text.setText("A much longer sentence that has to wrap onto several lines in a box this narrow");
    engine().runFrame();
    float wrapped = world(box).height;
    EXPECT_GT(wrapped, oneLine * 2.5f);
    EXPECT_FLOAT_EQ(wrapped, text.preferredHeight());
    EXPECT_FLOAT_EQ(world(box).width, 400);  // only the vertical axis is fitted

    // Measuring right after changing the text, as screens do.
    text.setText("Short");
    forceRebuildLayoutImmediate(rect(box));
    EXPECT_FLOAT_EQ(world(box).height, oneLine);
}

TEST_F(LayoutTest, VerticalListOfWrappedTextsUsesWidthsGivenInTheSamePass) {
    Node& list = node(canvas(), "List", {0, 1}, {0, 1}, {300, 10}, {0, 0}, {0, 1});
    auto& v = list.addComponent<VerticalLayoutGroup>();
    v.setChildForceExpandHeight(false);
    list.addComponent<ContentSizeFitter>().setVerticalFit(FitMode::PreferredSize);
    Node& a = createUiNode(list, "A");
    a.addComponent<Text>().setText("one two three four five six seven eight nine ten eleven twelve");
    Node& b = createUiNode(list, "B");
    b.addComponent<Text>().setText("x");
    engine().runFrame();
    float heightA = world(a).height;
    // Needs A's height to be measured at the width it got in this same frame; one measured before
    // the width was set could differ from the height asked for now.
    EXPECT_FLOAT_EQ(heightA, a.getComponent<Text>()->preferredHeight());
    EXPECT_GT(heightA, world(b).height * 2);
    EXPECT_FLOAT_EQ(world(b).y, heightA);
    // No spacing or padding is set, so the list is as tall as its two texts.
    EXPECT_FLOAT_EQ(world(list).height, heightA + world(b).height);

    // A wider list re-wraps the texts: the group notices its new width by itself.
    rect(list).setSizeDelta({1000, rect(list).sizeDelta().y});
    engine().runFrame();
    EXPECT_LT(world(a).height, heightA);
}

// A layout of its own: places children diagonally, each as tall as its preferred height, and
// reports the sum of heights as its preferred height. Counts the passes it took part in.
class DiagonalLayout : public ComponentOf<DiagonalLayout, LayoutGroup> {
public:
    // Each counts both axes, so one full layout adds 2 to inputs and 2 to placements.
    int inputs = 0, placements = 0;
    void calculateLayoutInputHorizontal() override {
        ++inputs;
        // Minimum, preferred, flexible, then the axis (0 is horizontal, 1 vertical). It asks for
        // no width and takes what the parent gives.
        setLayoutInputForAxis(0, 0, -1, 0);
    }
    void calculateLayoutInputVertical() override {
        ++inputs;
        float total = 0;
        for (RectTransform* child : rectChildren()) total += LayoutUtility::preferredHeight(*child);
        setLayoutInputForAxis(total, total, -1, 1);
    }
    void setLayoutHorizontal() override {
        ++placements;
        float x = 0;
        for (RectTransform* child : rectChildren()) {
            // After the child come axis, position and size, so each child is 50 wide and starts
            // where the one before it ends.
            setChildAlongAxis(*child, 0, x, 50);
            x += 50;
        }
    }
    void setLayoutVertical() override {
        ++placements;
        float y = 0;
        for (RectTransform* child : rectChildren()) {
            // Must be the same heights that were summed for the report, or the children would not
            // fill the size the parent grants.
            float h = LayoutUtility::preferredHeight(*child);
            setChildAlongAxis(*child, 1, y, h);
            y += h;
        }
    }
};

TEST_F(LayoutTest, CustomLayoutTakesPartInBothPasses) {
    // Inside a vertical group: the outer group reads the custom layout's preferred height.
    Node& outer = node(canvas(), "Outer", {0, 1}, {0, 1}, {600, 1000}, {0, 0}, {0, 1});
    auto& v = outer.addComponent<VerticalLayoutGroup>();
    v.setChildForceExpandHeight(false);
    Node& custom = createUiNode(outer, "Custom");
    auto& diagonal = custom.addComponent<DiagonalLayout>();
    for (float h : {30.f, 70.f}) element(createUiNode(custom, "Step"), -1, -1, -1, -1, h, -1);
    Node& after = createUiNode(outer, "After");
    element(after, -1, -1, -1, -1, 20, -1);

    engine().runFrame();
    // 2 and 2 mean that one layout handled this node: a second one in the same frame would give 4.
    EXPECT_EQ(diagonal.inputs, 2);
    EXPECT_EQ(diagonal.placements, 2);
    // The outer group stretches it across to 600 and takes 30 + 70 = 100 from its report.
    expectRect(world(custom), {0, 0, 600, 100}, "custom sized by its own report");
    expectRect(world(custom.child(0)), {0, 0, 50, 30}, "first step");
    expectRect(world(custom.child(1)), {50, 30, 50, 70}, "second step");
    EXPECT_FLOAT_EQ(world(after).y, 100);

    // Idle afterwards: the custom layout's size and children are known to the toolkit.
    auto& layout = *engine().findService<LayoutRebuilder>();
    auto rebuilds = layout.rebuildCount();
    engine().runFrames(3);
    EXPECT_EQ(layout.rebuildCount(), rebuilds);
    EXPECT_EQ(diagonal.placements, 2);
}

}  // namespace
}  // namespace engine::ui::test
