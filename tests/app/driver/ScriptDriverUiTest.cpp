// The driver's pointer and widget commands against real UI widgets on a headless engine with the
// real fonts: taps go through the event system (so what lies on top gets them), texts are read as
// shown, dropdowns are opened and chosen by tapping, drags move through the drag handlers.
#include "app/driver/ScriptDriver.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/SceneTree.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"
#include "tests/app/support/DriverRun.h"

namespace {

namespace ui = engine::ui;

// What the widgets' listeners have seen. The listeners in build() and the DragPad write into the
// fixture's single copy, and a test may assign an empty one to start counting again.
struct Record {
    int okClicks = 0;
    int coverClicks = 0;
    std::vector<std::string> endEdits;
    std::vector<int> chosen;
    bool dragBegan = false, dragEnded = false;
    engine::Vector2 dragTravel;
};

// A drag surface that adds up how far it was dragged, in canvas units.
class DragPad : public engine::ComponentOf<DragPad>,
                public ui::IBeginDragHandler,
                public ui::IDragHandler,
                public ui::IEndDragHandler {
public:
    // The record is borrowed from the fixture, not owned.
    explicit DragPad(Record* record) : record_(record) {}
    void onBeginDrag(ui::PointerEventData&) override { record_->dragBegan = true; }
    // Overwritten on each move with the distance from the press point to the current one. It is
    // the net travel, so a drag out and back would end near zero.
    void onDrag(ui::PointerEventData& data) override { record_->dragTravel = data.position - data.pressPosition; }
    void onEndDrag(ui::PointerEventData&) override { record_->dragEnded = true; }

private:
    Record* record_;
};

// Builds one canvas with a button, an input field, a dropdown and a drag pad, plus a hidden cover.
// The base class runs the scripts and reports errors under the name ui.txt.
class ScriptDriverUiTest : public apptest::DriverTest {
protected:
    ScriptDriverUiTest() : DriverTest("ui.txt") {}

    void SetUp() override {
        startScreens({"Form"}, [this](engine::Engine& e) { build(e); });
    }

    // Makes a UI node with a fixed size, placed relative to its anchors. The caller adds the
    // widgets.
    static engine::Node& at(engine::Node& parent, std::string name, engine::Vector2 position, engine::Vector2 size) {
        engine::Node& node = ui::createUiNode(parent, std::move(name));
        ui::RectTransform::of(node)->setAnchoredPosition(position);
        ui::RectTransform::of(node)->setSizeDelta(size);
        return node;
    }

    // Adds a text that fills its parent and returns it, so the caller can hand it to a widget or
    // change it further.
    static ui::Text& label(engine::Node& parent, std::string text) {
        engine::Node& node = ui::createUiNode(parent, "Label");
        ui::RectTransform::of(node)->stretchToParent();
        auto& t = node.addComponent<ui::Text>();
        t.setText(std::move(text));
        t.setFontSize(40);
        // Keeps the text out of the pointer's way, so a tap lands on the widget itself. The tap
        // test relies on this when it expects the hit to be BtnOk and not its Label.
        t.setRaycastTarget(false);
        return t;
    }

    void build(engine::Engine& e) {
        engine::Node& canvas = ui::createCanvas(e, "Canvas");

        // The y offsets 600, 300, 0 and -500 keep the four widgets apart, so a tap or drag on one
        // does not touch another.
        engine::Node& ok = at(canvas, "BtnOk", {0, 600}, {400, 150});
        ok.addComponent<ui::Image>();
        ok.addComponent<ui::Button>().onClick().addListener([this] { ++record_.okClicks; });
        // The bold tags count as markup once rich text is on, so the shown text is just the word
        // between them.
        label(ok, "<b>확인</b>").setRichText(true);

        engine::Node& name = at(canvas, "Name", {0, 300}, {600, 120});
        name.addComponent<ui::Image>();
        auto& field = name.addComponent<ui::InputField>();
        field.setTextComponent(&label(name, ""));
        // Receives the field's real text when editing ends, also when the field shows a mask.
        field.onEndEdit().addListener([this](const std::string& text) { record_.endEdits.push_back(text); });

        engine::Node& lang = at(canvas, "Lang", {0, 0}, {600, 120});
        lang.addComponent<ui::Image>();
        auto& dropdown = lang.addComponent<ui::Dropdown>();
        dropdown.setCaptionText(&label(lang, ""));
        // Options are numbered from 0, so the valid choices are 0 to 2.
        dropdown.addOptions({"English", "한국어", "Русский"});
        dropdown.onValueChanged().addListener([this](int index) { record_.chosen.push_back(index); });

        engine::Node& pad = at(canvas, "Pad", {0, -500}, {800, 500});
        pad.addComponent<ui::Image>();
        pad.addComponent<DragPad>(&record_);

        // Laid over everything when shown; it takes the taps meant for what lies below.
        engine::Node& cover = ui::createUiNode(canvas, "Cover");
        ui::RectTransform::of(cover)->stretchToParent();
        cover.addComponent<ui::Image>();
        cover.addComponent<ui::Button>().onClick().addListener([this] { ++record_.coverClicks; });
        // Starts hidden, or it would take the taps of all the other tests.
        cover.setActive(false);
    }

    Record record_;
};

TEST_F(ScriptDriverUiTest, TapGoesThroughTheEventSystem) {
    EXPECT_EQ(run("tap Canvas/BtnOk\n"), 0) << err_.str();
    EXPECT_EQ(record_.okClicks, 1);
    EXPECT_EQ(lines[0]["node"], find("Canvas/BtnOk").path());
    // "node" is what the command named and "hit" is what the event system found under the pointer.
    // A good tap has both the same.
    EXPECT_EQ(lines[0]["hit"], find("Canvas/BtnOk").path());

    // With the cover shown, the same tap lands on the cover, as a finger would, and the command
    // fails: it did not tap what it names.
    find("Canvas/Cover").setActive(true);
    EXPECT_EQ(run("tap Canvas/BtnOk\n"), 1);
    EXPECT_EQ(record_.okClicks, 1);
    // The click really happened, on the wrong widget: the command fails after tapping, so a failed
    // tap can still have changed the app.
    EXPECT_EQ(record_.coverClicks, 1);
    EXPECT_EQ(lines[0]["ok"], false);
    EXPECT_EQ(lines[0]["hit"], find("Canvas/Cover").path());
}

TEST_F(ScriptDriverUiTest, TapTextTapsTheClickableAncestorOfTheShownText) {
    EXPECT_EQ(run("tap-text \"확인\"\n"), 0) << err_.str();  // the rich-text tags are not part of it
    EXPECT_EQ(record_.okClicks, 1);
    // The text belongs to the Label, but the reported node is BtnOk, the nearest one above it that
    // takes clicks.
    EXPECT_EQ(lines[0]["node"], find("Canvas/BtnOk").path());

    // A hidden text is not there for a person.
    find("Canvas/BtnOk").setActive(false);
    // Turning off the button hides the label below it too, so the search finds no active text and
    // fails once its wait is over.
    EXPECT_EQ(run("tap-text \"확인\"\n"), 1);
    EXPECT_NE(std::string(lines.back()["error"]).find("no active node shows the text \"확인\""), std::string::npos);
}

TEST_F(ScriptDriverUiTest, TapWaitsForItsTargetToBeShown) {
    // The delayed call below keeps its own copy of this handle, as it runs later, while the script
    // is waiting.
    engine::Handle<engine::Node> ok = find("Canvas/BtnOk").handle();
    ok->setActive(false);
    // The call is set on a component whose node is inactive, so the test depends on delayed calls
    // still running there.
    ok->getComponent<ui::Button>()->invoke("show", 0.5, [ok] { ok->setActive(true); });
    const double start = engine_->time().time();
    EXPECT_EQ(run("tap Canvas/BtnOk\n"), 0) << err_.str();
    EXPECT_EQ(record_.okClicks, 1);
    // The tap cannot have come before the button was shown, half a second in.
    EXPECT_GE(engine_->time().time() - start, 0.5);
}

TEST_F(ScriptDriverUiTest, ExpectTextReadsWhatIsShown) {
    // The button node has no text of its own, so the command looks below it. Naming the Label
    // directly gives the same answer.
    EXPECT_EQ(run("expect-text Canvas/BtnOk \"확인\"\n"  // a button's label, below it
                  "expect-text Canvas/BtnOk/Label \"확인\"\n"),
              0)
        << err_.str();
    EXPECT_EQ(run("expect-text Canvas/BtnOk \"취소\"\n"), 1);
    EXPECT_EQ(lines.back()["error"], "ui.txt:1: Canvas/BtnOk shows \"확인\", expected \"취소\"");
    // The text found is also a field of its own, so a reader need not pick it out of the message.
    EXPECT_EQ(lines.back()["text"], "확인");
}

TEST_F(ScriptDriverUiTest, TypingGoesToTheFocusedField) {
    // The tap gives the field its focus, and both type commands add to the same text. Backspace
    // takes off the A again, then Return ends the edit and drops the focus.
    EXPECT_EQ(run("tap Canvas/Name\n"
                  "type \"홍길동\"\n"
                  "type \"A\"\n"
                  "key Backspace\n"
                  "expect-text Canvas/Name \"홍길동\"\n"
                  "key Return\n"),
              0)
        << err_.str();
    // One entry shows that the edit ended once, on Return, and not after each typed piece.
    EXPECT_EQ(record_.endEdits, (std::vector<std::string>{"홍길동"}));
    EXPECT_FALSE(find("Canvas/Name").getComponent<ui::InputField>()->isFocused());
}

TEST_F(ScriptDriverUiTest, APasswordFieldNeverShowsItsTextInTheReport) {
    find("Canvas/Name").getComponent<ui::InputField>()->setContentType(ui::ContentType::Password);
    // The typed text has five characters, two letters, a space and two letters, so the field shows
    // five asterisks.
    EXPECT_EQ(run("tap Canvas/Name\n"
                  "type \"비밀 pw\"\n"
                  "expect-text Canvas/Name \"*****\"\n"
                  "dump Canvas\n"
                  "key Return\n"),
              0)
        << err_.str();
    EXPECT_EQ(record_.endEdits, (std::vector<std::string>{"비밀 pw"}));
    // lines[1] is the type command itself, which must mask its echo of the text although the
    // script holds it in full.
    EXPECT_EQ(lines[1]["text"], "*****");
    // Searches the whole output, dump included. The two halves are looked for separately, so a
    // partly masked text would fail as well.
    EXPECT_EQ(out_.str().find("pw"), std::string::npos) << out_.str();
    EXPECT_EQ(out_.str().find("비밀"), std::string::npos) << out_.str();
}

TEST_F(ScriptDriverUiTest, ChooseOpensTheListAndTapsTheOption) {
    EXPECT_EQ(run("choose Canvas/Lang 1\n"), 0) << err_.str();
    EXPECT_EQ(record_.chosen, (std::vector<int>{1}));
    EXPECT_EQ(lines[0]["text"], "한국어");
    // The list must be closed again, or it could lie over the widgets that later commands tap.
    EXPECT_FALSE(find("Canvas/Lang").getComponent<ui::Dropdown>()->isExpanded());

    // A choice by text reaches the same listener as one by number, which gets the index, here 2.
    EXPECT_EQ(run("choose Canvas/Lang \"Русский\"\nexpect-text Canvas/Lang/Label \"Русский\"\n"), 0) << err_.str();
    EXPECT_EQ(record_.chosen, (std::vector<int>{1, 2}));

    EXPECT_EQ(run("choose Canvas/Lang 3\n"), 1);
    EXPECT_NE(std::string(lines.back()["error"]).find("has 3 options; there is no option 3"), std::string::npos);
    EXPECT_EQ(run("choose Canvas/Lang \"Français\"\n"), 1);
    // The failed line lists what could have been chosen, in the order of the options.
    EXPECT_EQ(lines.back()["options"], (std::vector<std::string>{"English", "한국어", "Русский"}));
    // Neither failed choice reached the listener, so the value is still the one from before.
    EXPECT_EQ(record_.chosen, (std::vector<int>{1, 2}));
}

TEST_F(ScriptDriverUiTest, DragMovesThroughTheDragHandlers) {
    // The arguments are the x and y distance to travel, with an optional duration in seconds as
    // the third.
    EXPECT_EQ(run("drag Canvas/Pad 0 -300\n"), 0) << err_.str();
    EXPECT_TRUE(record_.dragBegan);
    EXPECT_TRUE(record_.dragEnded);
    EXPECT_NEAR(record_.dragTravel.x, 0, 0.5);
    EXPECT_NEAR(record_.dragTravel.y, -300, 0.5);

    // Clears the first drag's results, so the checks below cannot pass on old values.
    record_ = {};
    const double start = engine_->time().time();
    EXPECT_EQ(run("drag Canvas/Pad 250 40 0.5\n"), 0) << err_.str();
    EXPECT_NEAR(record_.dragTravel.x, 250, 0.5);
    EXPECT_NEAR(record_.dragTravel.y, 40, 0.5);
    // The 0.5 in the script spreads the drag over at least that much engine time.
    EXPECT_GE(engine_->time().time() - start, 0.5);
    // A drag is not a tap: the button below did not click.
    EXPECT_EQ(record_.okClicks, 0);
}

TEST_F(ScriptDriverUiTest, DumpShowsRectsAndTexts) {
    EXPECT_EQ(run("dump Canvas/BtnOk\n"), 0) << err_.str();
    // One line for BtnOk, one for its Label and one for the result.
    ASSERT_EQ(lines.size(), 3u);
    engine::Rect rect = ui::RectTransform::of(find("Canvas/BtnOk"))->worldRect();
    EXPECT_EQ(lines[0]["rect"], (std::vector<float>{rect.x, rect.y, rect.width, rect.height}));
    // dump reports just the node's own text, so the button has null here, unlike expect-text,
    // which also reads the label below.
    EXPECT_EQ(lines[0]["text"], nullptr);
    EXPECT_EQ(lines[1]["text"], "확인");
    // Components come in the order they were added; RectTransform is first because createUiNode
    // puts it there.
    EXPECT_EQ(lines[0]["components"], (std::vector<std::string>{"RectTransform", "Image", "Button"}));
}

}  // namespace
