// The driver's helpers: finding nodes by the text a reader sees and describing nodes for dumps.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiDriver.h"

namespace engine::ui::test {
namespace {

using DriverHelpersTest = UiFixture;

TEST_F(DriverHelpersTest, FindsActiveNodesByVisibleText) {
    // Has the same text as the node wanted and comes before it, so a search that did not skip
    // inactive nodes would return this one.
    Node& hidden = node(canvas(), "Hidden");
    hidden.addComponent<Text>().setText("<b>확인</b>");
    hidden.setActive(false);
    Node& shown = node(canvas(), "Shown");
    shown.addComponent<Text>().setText("<b>확인</b>");
    Node& plain = node(canvas(), "Plain");
    auto& raw = plain.addComponent<Text>();
    raw.setRichText(false);
    raw.setText("<b>raw</b>");

    EXPECT_EQ(findNodeByText(engine(), "확인"), &shown);
    // The tags style the text and are not seen, so searching with them finds nothing.
    EXPECT_EQ(findNodeByText(engine(), "<b>확인</b>"), nullptr);
    EXPECT_EQ(findNodeByText(engine(), "<b>raw</b>"), &plain) << "without rich text the tags are visible";
    // Now both nodes with this text are inactive, and the search must come back with null.
    shown.setActive(false);
    EXPECT_EQ(findNodeByText(engine(), "확인"), nullptr);
}

TEST_F(DriverHelpersTest, DescribesWidgetsForATreeDump) {
    // Offsets count upwards and canvas rectangles downwards, so -20 from the top edge becomes y =
    // 20 in the description.
    Node& b = node(canvas(), "BtnConfirm", {0, 1}, {0, 1}, {200, 80}, {10, -20}, {0, 1});
    b.addComponent<Image>();
    b.addComponent<Button>().setInteractable(false);
    NodeDescription d = describe(b);
    EXPECT_EQ(d.name, "BtnConfirm");
    // The node carries an Image as well; the description names the control and not its graphic.
    EXPECT_EQ(d.widget, "Button");
    EXPECT_EQ(d.interactable, false);
    EXPECT_TRUE(d.activeInHierarchy);
    expectRect(d.rect, {10, 20, 200, 80});
    // No text anywhere on the button, which is reported as absent and not as an empty string.
    EXPECT_FALSE(d.text.has_value());

    Node& t = node(canvas(), "Toggle");
    t.addComponent<Image>();
    t.addComponent<Toggle>().setIsOn(true);
    EXPECT_EQ(describe(t).isOn, true);

    Node& dd = node(canvas(), "Hour");
    dd.addComponent<Image>();
    auto& dropdown = dd.addComponent<Dropdown>();
    dropdown.addOptions({"1", "2", "3"});
    dropdown.setValue(2);
    // Index 2 is reported as the chosen option's text, the thing a reader of the dump would see.
    EXPECT_EQ(describe(dd).value, "3");
}

TEST_F(DriverHelpersTest, DropdownNearTheBottomOpensUpwards) {
    // The field's centre is 100 above the bottom edge, so it spans 1770 to 1870 and leaves only 50
    // units below, far too few for a list.
    Node& n = node(canvas(), "Minute", {0.5f, 0}, {0.5f, 0}, {400, 100}, {0, 100});
    n.addComponent<Image>();
    auto& d = n.addComponent<Dropdown>();
    std::vector<std::string> minutes;
    for (int m = 0; m < 60; ++m) minutes.push_back(std::to_string(m));
    d.addOptions(minutes);
    // Asserted, since without the tap no list exists for the checks that follow.
    ASSERT_TRUE(tap(engine(), n));
    Node* list = n.find("Dropdown List");
    ASSERT_NE(list, nullptr);
    // The list's lower edge meets the field's upper edge: it opens upwards without covering the
    // field.
    EXPECT_NEAR(world(*list).bottom(), world(n).y, 0.01);
    EXPECT_LE(world(*list).bottom(), 1920);
}

}  // namespace
}  // namespace engine::ui::test
