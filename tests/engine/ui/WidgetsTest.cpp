// Toggles, toggle groups, sliders, dropdowns and input fields driven through taps, drags and
// typed input, as a person would.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiDriver.h"

namespace engine::ui::test {
namespace {

// Drives the real widgets on the headless engine: each case builds its nodes under the fixture's
// canvas, sends taps, drags or queued text and keys, then checks the widget's value, the listener
// calls it recorded and the child nodes the widget changes. Google Test makes a new fixture for
// each case, so no widget or focus carries over; only the font library is shared. Typed input is
// merely queued at first and reaches a field when a frame runs. Anchored positions count up from
// the anchor, while tap points and world rectangles count down from the top of the 1080 x 1920
// screen.
class WidgetsTest : public UiFixture {
protected:
    Node& toggleNode(Node& parent, std::string name, Vector2 position) {
        Node& n = node(parent, std::move(name), {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, position);
        n.addComponent<Image>();
        // Anchors at opposite corners with no size difference stretch the child over its parent,
        // here 100 x 100.
        Node& check = node(n, "Checkmark", {0, 0}, {1, 1}, {0, 0});
        auto& mark = check.addComponent<Image>();
        auto& t = n.addComponent<Toggle>();
        // The toggle shows its state by enabling and disabling this Image; the Checkmark node
        // itself is not what the tests look at.
        t.setGraphic(&mark);
        return n;
    }

    // A field with a text child and a placeholder child.
    InputField& field(std::string name, Vector2 position) {
        // The position is taken from the canvas centre. Fields placed at 300 and 100 are 200 apart
        // and 100 high, so a gap of 100 keeps a tap on one from touching the other.
        Node& n = node(canvas(), std::move(name), {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 100}, position);
        n.addComponent<Image>();
        Node& textNode = node(n, "Text", {0, 0}, {1, 1}, {0, 0});
        auto& text = textNode.addComponent<Text>();
        Node& placeholder = node(n, "Placeholder", {0, 0}, {1, 1}, {0, 0});
        placeholder.addComponent<Text>().setText("Enter text...");
        auto& f = n.addComponent<InputField>();
        f.setTextComponent(&text);
        f.setPlaceholder(&placeholder);
        return f;
    }

    // Text and keys are queued together and handed over in a single frame. For a key alone pass an
    // empty text; for a key that must act on text already entered, call this twice.
    void typeAndRunFrame(const std::string& text, std::vector<Key> keys = {}) {
        backend().queueText(text);
        for (Key k : keys) backend().queueKey(k);
        engine().runFrame();
    }
};

TEST_F(WidgetsTest, ToggleFlipsOnTapAndReportsTheNewState) {
    Node& n = toggleNode(canvas(), "Switch", {0, 0});
    auto& t = *n.getComponent<Toggle>();
    std::vector<bool> seen;
    t.onValueChanged().addListener([&](bool on) { seen.push_back(on); });
    EXPECT_FALSE(n.find<Image>("Checkmark")->enabled());
    EXPECT_TRUE(tap(engine(), n));
    EXPECT_TRUE(t.isOn());
    EXPECT_TRUE(n.find<Image>("Checkmark")->enabled());
    tap(engine(), n);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    // The second tap left the toggle off, so this is a real change made silently. The next call
    // then finds the value already true, and the count stays at the two taps.
    t.setIsOnWithoutNotify(true);
    t.setIsOn(true);  // no change: no call
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(WidgetsTest, ToggleGroupKeepsExactlyOneOn) {
    Node& groupNode = node(canvas(), "Group", {0, 0}, {1, 1}, {0, 0});
    auto& group = groupNode.addComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        std::string name = "T";
        name += std::to_string(i);
        // Centres at -200, 0 and 200 with boxes 100 wide leave the three toggles clear of each
        // other.
        Node& n = toggleNode(groupNode, name, {-200.0f + 200 * i, 0});
        toggles.push_back(n.getComponent<Toggle>());
        toggles.back()->setGroup(&group);
    }
    tap(engine(), toggles[0]->node());
    // T0 is never tapped again, so only the group can have turned it off when T2 went on.
    tap(engine(), toggles[2]->node());
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[2]->isOn());
    tap(engine(), toggles[2]->node());  // the one that is on stays on
    EXPECT_TRUE(toggles[2]->isOn());
    EXPECT_EQ(group.activeToggle(), toggles[2]);
    group.setAllowSwitchOff(true);
    // The same tap that was refused a moment ago now leaves the group with nothing on.
    tap(engine(), toggles[2]->node());
    EXPECT_FALSE(group.anyTogglesOn());
}

TEST_F(WidgetsTest, SliderFollowsPressAndDragAndRoundsWholeNumbers) {
    Node& n = node(canvas(), "Slider", {0.5f, 0.5f}, {0.5f, 0.5f}, {1000, 60});
    n.addComponent<Image>();
    Node& fillArea = node(n, "Fill Area", {0, 0}, {1, 1}, {0, 0});
    // The fill starts with no width, both anchors on the left edge; the width checked below comes
    // entirely from the slider.
    Node& fill = node(fillArea, "Fill", {0, 0}, {0, 1}, {0, 0});
    fill.addComponent<Image>();
    Node& handleArea = node(n, "Handle Slide Area", {0, 0}, {1, 1}, {0, 0});
    // The handle has a centred pivot and hangs on the left edge, so its middle, not its side,
    // marks the value.
    Node& handle = node(handleArea, "Handle", {0, 0}, {0, 1}, {40, 0});
    auto& s = n.addComponent<Slider>();
    s.setFillRect(&rect(fill));
    s.setHandleRect(&rect(handle));
    s.setMaxValue(10);
    std::vector<float> values;
    s.onValueChanged().addListener([&](float v) { values.push_back(v); });

    // The slider is 1000 wide on a 1080 screen and so starts at x = 40. A press 250 along gives
    // 250 / 1000 of 10 = 2.5, a fill 250 wide and a handle centred at 40 + 250 = 290.
    tapAt(engine(), {40 + 250, 960});  // a quarter along
    EXPECT_NEAR(s.value(), 2.5f, 1e-4);
    EXPECT_NEAR(world(fill).width, 250, 0.01);
    EXPECT_NEAR(world(handle).center().x, 290, 0.01);

    s.setWholeNumbers(true);
    // The drag ends 870 along, which is 8.7 of 10 and rounds to 9.
    drag(engine(), {540, 960}, {40 + 870, 960}, 5);
    EXPECT_FLOAT_EQ(s.value(), 9);
    drag(engine(), {540, 960}, {2000, 960}, 2);  // beyond the end
    EXPECT_FLOAT_EQ(s.value(), 10);
    EXPECT_FLOAT_EQ(values.back(), 10);
    // The first tap's 2.5 came before rounding was switched on and is the one fraction allowed;
    // values reported in mid-drag must be whole too.
    for (float v : values) EXPECT_TRUE(v == 2.5f || v == std::round(v)) << v;
}

TEST_F(WidgetsTest, DropdownOpensItsListAndChoosesAnOption) {
    // Anchored to the top edge and centred 300 below it, the box covers y from 250 to 350, so the
    // list should begin at 350.
    Node& n = node(canvas(), "Dropdown", {0.5f, 1}, {0.5f, 1}, {600, 100}, {0, -300});
    n.addComponent<Image>();
    Node& label = node(n, "Label", {0, 0}, {1, 1}, {0, 0});
    auto& caption = label.addComponent<Text>();
    auto& d = n.addComponent<Dropdown>();
    d.setCaptionText(&caption);
    d.addOptions({"한국어", "English", "Русский", "中文", "Bahasa Indonesia", "Tiếng Việt", "Extra 1", "Extra 2"});
    std::vector<int> chosen;
    // Added after the options, so the list of choices holds only what the taps below pick.
    d.onValueChanged().addListener([&](int v) { chosen.push_back(v); });
    EXPECT_EQ(caption.text(), "한국어");

    EXPECT_TRUE(tap(engine(), n));
    Node* list = n.find("Dropdown List");
    ASSERT_NE(list, nullptr);
    auto* scroll = list->getComponent<ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    // 1 is the top of the scroll range and 0 the bottom: a list just opened shows its first
    // options.
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    // The list opens under the dropdown and covers what lies below it.
    Rect listRect = world(*list);
    EXPECT_NEAR(listRect.y, world(n).bottom(), 0.01);
    EXPECT_FLOAT_EQ(listRect.height, d.maxListHeight());

    // The screen may scroll the open list; the last item then comes into view.
    scroll->setVerticalNormalizedPosition(0);
    Node* item = findNodeByText(*list, "Extra 2");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(tap(engine(), *item));
    EXPECT_EQ(d.value(), 7);
    EXPECT_EQ(caption.text(), "Extra 2");
    EXPECT_EQ(chosen, (std::vector<int>{7}));
    engine().runFrame();  // the closed list goes at the end of the frame
    // Looked up afresh by name, since the pointers taken from the open list are not to be used
    // once it has gone.
    EXPECT_EQ(n.find("Dropdown List"), nullptr);
    EXPECT_FALSE(d.isExpanded());

    // A tap outside an open list closes it without choosing.
    tap(engine(), n);
    // Without this check the closing below would prove nothing, as a list that never opened also
    // reads as not expanded.
    ASSERT_TRUE(d.isExpanded());
    tapAt(engine(), {540, 1800});
    EXPECT_FALSE(d.isExpanded());
    EXPECT_EQ(d.value(), 7);
    // isExpanded() turns false at once, but the list's node stays until a frame has run.
    engine().runFrame();
    EXPECT_EQ(n.find("Dropdown List"), nullptr);
}

TEST_F(WidgetsTest, InputFieldTypingReturnAndEndEdit) {
    InputField& f = field("UserIdField", {0, 300});
    f.setCharacterLimit(8);
    std::vector<std::string> changes, ends;
    std::vector<KeyboardStatus> statuses;
    f.onValueChanged().addListener([&](const std::string& s) { changes.push_back(s); });
    f.onEndEdit().addListener([&](const std::string& s) {
        ends.push_back(s);
        // Read inside the callback: the status must already be Done when the end-edit listeners
        // run, not just afterwards.
        statuses.push_back(f.keyboardStatus());
    });

    EXPECT_TRUE(tap(engine(), f.node()));
    EXPECT_TRUE(f.isFocused());
    EXPECT_EQ(f.keyboardStatus(), KeyboardStatus::Visible);
    typeAndRunFrame("ab");
    typeAndRunFrame("한글");
    // Takes the last syllable, three bytes in UTF-8, in one press.
    typeAndRunFrame("", {Key::Backspace});
    EXPECT_EQ(f.text(), "ab한");
    EXPECT_EQ(f.textComponent()->text(), "ab한");
    EXPECT_FALSE(f.placeholder()->activeSelf());
    // "ab한" already uses 3 units, so 5 of these 9 letters fit.
    typeAndRunFrame("cdefghijk");  // cut at 8 units
    EXPECT_EQ(f.text(), "ab한cdefg");
    EXPECT_EQ(utf16Length(f.text()), 8u);

    typeAndRunFrame("", {Key::Return});
    EXPECT_FALSE(f.isFocused());
    EXPECT_EQ(f.keyboardStatus(), KeyboardStatus::Done);
    EXPECT_EQ(ends, (std::vector<std::string>{"ab한cdefg"}));
    EXPECT_EQ(statuses, (std::vector<KeyboardStatus>{KeyboardStatus::Done}));
    typeAndRunFrame("zzz");  // not focused: ignored
    EXPECT_EQ(f.text(), "ab한cdefg");
    EXPECT_EQ(changes.front(), "ab");
}

TEST_F(WidgetsTest, InputFieldShowsTheImeCompositionWhileFocused) {
    InputField& f = field("Nickname", {0, 0});
    f.activateInputField();
    EXPECT_EQ(EventSystem::find(engine())->focusedInputField(), &f);
    backend().setComposition("하");
    engine().runFrame();
    // A syllable still being composed is shown but is not yet part of the field's value, though it
    // is enough to hide the placeholder.
    EXPECT_EQ(f.text(), "");
    EXPECT_EQ(f.textComponent()->text(), "하");
    EXPECT_FALSE(f.placeholder()->activeSelf());
    // The composition is cleared before the finished syllable is typed, so that only the typed one
    // shows.
    backend().setComposition("");
    typeAndRunFrame("한");
    EXPECT_EQ(f.textComponent()->text(), "한");
    f.deactivateInputField();
    EXPECT_EQ(EventSystem::find(engine())->focusedInputField(), nullptr);
}

TEST_F(WidgetsTest, InputFieldLosesFocusOnATapElsewhereAndBackKeepsWhatWasTyped) {
    InputField& id = field("UserIdField", {0, 300});
    InputField& pw = field("UserPWField", {0, 100});
    pw.setContentType(ContentType::Password);
    std::vector<std::string> log;
    auto entry = [](std::string who, const std::string& text, KeyboardStatus status) {
        who.append(":").append(text).append(":").append(toString(status));
        return who;
    };
    // The status is read when the listener runs, so each entry records why that edit ended.
    id.onEndEdit().addListener([&](const std::string& s) { log.push_back(entry("id", s, id.keyboardStatus())); });
    pw.onEndEdit().addListener([&](const std::string& s) { log.push_back(entry("pw", s, pw.keyboardStatus())); });

    id.select();  // screens focus a field from code
    typeAndRunFrame("kim");
    tap(engine(), pw.node());  // tapping the other field moves the focus
    EXPECT_FALSE(id.isFocused());
    EXPECT_TRUE(pw.isFocused());
    typeAndRunFrame("pässwörd");
    // One star for each of the 8 characters, not for each of the 10 bytes; text() still gives the
    // real password.
    EXPECT_EQ(pw.textComponent()->text(), "********");
    EXPECT_EQ(pw.text(), "pässwörd");
    tapAt(engine(), {540, 1800});  // empty space
    EXPECT_FALSE(pw.isFocused());

    // Back puts the keyboard away and keeps what was typed, as on a phone; the key is used up.
    pw.activateInputField();
    // Focusing the field again leaves the caret after the old text, so this is appended.
    typeAndRunFrame("!!");
    typeAndRunFrame("", {Key::Back});
    EXPECT_FALSE(pw.isFocused());
    EXPECT_EQ(pw.text(), "pässwörd!!");
    EXPECT_FALSE(engine().input().keyDown(Key::Back)) << "the back key goes no further";
    // Three edits, three entries in order: moving to another field and tapping empty space count
    // as LostFocus, Back counts as Done.
    EXPECT_EQ(log, (std::vector<std::string>{"id:kim:LostFocus", "pw:pässwörd:LostFocus", "pw:pässwörd!!:Done"}));
}

TEST_F(WidgetsTest, InputFieldLimitAndBackspaceNeverSplitACharacter) {
    InputField& name = field("Nickname", {0, 300});
    name.setCharacterLimit(5);
    struct Case {
        const char* typed;
        const char* kept;  // within 5 UTF-16 units, whole characters only
    };
    // In the accent row 2 + 2 + 1 units fill the limit exactly and all of it stays; in the last
    // row 4 + 2 would make 6, so the final syllable is dropped with its jamo.
    const Case cases[] = {
        {"홍길동입니다", "홍길동입니"},
        {"ab👨‍👩‍👧", "ab"},          // the family (8 units) does not fit whole: none of it is kept
        {"🇰🇷🇰🇷", "🇰🇷"},                          // a flag is two units twice; the second would make 8
        {"e\u0301e\u0301e", "e\u0301e\u0301e"},  // decomposed accents stay with their letters
        {"나다라마가\u11A8", "나다라마"},        // a syllable with a trailing jamo goes whole or not at all
    };
    for (const Case& c : cases) {
        name.setText("");
        // The limit holds for text set from code as well as for typed text.
        name.setText(c.typed);
        EXPECT_EQ(name.text(), c.kept) << c.typed;
    }
    // 0 lifts the limit; under 5 units the thumb with its skin tone (2 + 4 = 6) would not have
    // been kept.
    name.setCharacterLimit(0);
    name.setText("ok👍🏽");
    name.activateInputField();
    typeAndRunFrame("", {Key::Backspace});
    EXPECT_EQ(name.text(), "ok") << "the thumb and its skin tone go together";
}

TEST_F(WidgetsTest, AFocusedFieldShowsItsRingAndABlinkingCaretAfterTheTextAndACounter) {
    InputField& name = field("Nickname", {0, 300});
    name.setCharacterLimit(20);
    Node& ring = createUiNode(name.node(), "FocusRing");
    Node& caret = createUiNode(name.node(), "Caret");
    Node& counterNode = createUiNode(name.node(), "Counter");
    Text& counter = counterNode.addComponent<Text>();
    name.setFocusRing(&ring);
    name.setCaret(&caret);
    name.setCounter(&counter);
    EXPECT_FALSE(ring.activeSelf());
    EXPECT_FALSE(caret.activeSelf());
    // The setters bring the parts up to date at once: no frame has run yet.
    EXPECT_EQ(counter.text(), "0/20");

    name.activateInputField();
    typeAndRunFrame("홍길동");
    EXPECT_TRUE(ring.activeSelf());
    EXPECT_EQ(counter.text(), "3/20");
    const float afterThree = RectTransform::of(caret)->worldRect().x;
    typeAndRunFrame("님");
    const float afterFour = RectTransform::of(caret)->worldRect().x;
    EXPECT_GT(afterFour, afterThree) << "the caret follows the text";
    // It blinks: off for half of every second while focused.
    int on = 0, frames = 0;
    for (; frames < 60; ++frames) {
        engine().runFrame();
        on += caret.activeSelf();
    }
    // Half of 60 frames would be 30; the margin of 10 either way allows for where in its blink the
    // caret was when counting began.
    EXPECT_GT(on, 20);
    EXPECT_LT(on, 40);
    name.deactivateInputField();
    EXPECT_FALSE(ring.activeSelf());
    // Holds whichever half of the blink the caret was in when the focus went.
    EXPECT_FALSE(caret.activeSelf());
}

}  // namespace
}  // namespace engine::ui::test
