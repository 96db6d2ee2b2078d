// Where a dropdown's list opens, how it is drawn, and the back key on an open list.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiDriver.h"

namespace engine::ui::test {
namespace {

using DropdownListTest = UiFixture;

TEST_F(DropdownListTest, TheListOpensBelowWhereItFitsAndAboveOnlyWhenItMust) {
    Node& n = node(canvas(), "Language");
    auto& d = n.addComponent<Dropdown>();
    d.addOptions({"a", "b", "c", "d", "e", "f"});
    d.setItemHeight(100);
    d.setMaxListHeight(600);
    d.setListGap(10);
    d.setListMargin(20);
    // placeList works from the rectangles handed to it, so the placement rules are tested here
    // without opening a list.
    const Rect screen{0, 0, 1080, 1920};
    struct Case {
        float fieldTop;
        bool above;
        float height;
        const char* why;
    };
    // Six items of 100 make the 600 wanted. With the field's top at 1190, 1290 + 10 + 600 + 20 is
    // exactly 1920, so it still fits. At 1300 there are 1920 - 20 - 1410 = 490 units below, cut to
    // four whole items, 400. At 1600 the room above is 1600 - 10 - 20 = 1570, enough for the full
    // list.
    const Case cases[] = {
        {900, false, 600, "the whole list fits below (1000 + 10 + 600 + 20 < 1920)"},
        {1190, false, 600, "exactly fits below"},
        {1300, false, 400, "four whole items below, more than a few: shortened, not flipped"},
        {1600, true, 600, "two items below, the room above is larger"},
        {150, false, 600, "near the top it never goes above"},
    };
    for (const Case& c : cases) {
        const Dropdown::ListPlacement p = d.placeList({100, c.fieldTop, 800, 100}, screen);
        EXPECT_EQ(p.above, c.above) << c.why;
        EXPECT_FLOAT_EQ(p.height, c.height) << c.why;
    }
}

TEST_F(DropdownListTest, TheListIsACardAndTheBackKeyClosesItBeforeAnythingElseSeesTheKey) {
    // The field's centre is 400 below the top edge, which leaves plenty of room for the list to
    // open downwards.
    Node& n = node(canvas(), "Language", {0.5f, 1}, {0.5f, 1}, {800, 100}, {0, -400});
    n.addComponent<Image>();
    auto& d = n.addComponent<Dropdown>();
    d.addOptions({"한국어", "English", "Русский"});
    d.setListBorder({0.9f, 0.9f, 0.9f, 1}, 3);
    d.setListShadow({0, 0, 0, 0.2f}, 6);
    ASSERT_TRUE(tap(engine(), n));
    Node* list = n.find("Dropdown List");
    ASSERT_NE(list, nullptr);
    EXPECT_NE(list->find("Border"), nullptr);
    EXPECT_NE(list->find("Shadow"), nullptr);
    EXPECT_GE(world(*list).y, world(n).bottom()) << "below the field";
    // The event system keeps track of the open dropdown; the entry must be gone again once the
    // list closes.
    EXPECT_EQ(EventSystem::find(engine())->openDropdown(), &d);

    engine().input().injectKey(Key::Back);
    engine().runFrame();
    EXPECT_FALSE(d.isExpanded());
    // Asked after the frame in which the list used the key. If it still read as pressed, one press
    // could close the list and also act on the screen behind it.
    EXPECT_FALSE(engine().input().keyDown(Key::Back)) << "the key went no further";
    EXPECT_EQ(EventSystem::find(engine())->openDropdown(), nullptr);
    // The value is the option's index and stays at 0 from before the list opened.
    EXPECT_EQ(d.value(), 0) << "closing by back chooses nothing";
}

}  // namespace
}  // namespace engine::ui::test
