// Where the driver's taps land: on a screen that was loaded at the end of the last frame (not
// started, not laid out yet) a tap still lands on what it names, and a tap that lands elsewhere
// (an overlay, a button that takes no hits) fails and names what it landed on. Real widgets, real
// fonts, a headless engine started the way the program starts it.
#include "app/driver/ScriptDriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/SceneTree.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNode.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/app/support/DriverRun.h"

namespace {

namespace ui = engine::ui;

using Clicks = std::map<std::string, int>;

engine::Node& button(engine::Node& parent, std::string name, Clicks& clicks) {
    engine::Node& node = ui::createUiNode(parent, name);
    node.addComponent<ui::Image>();
    node.addComponent<ui::Button>().onClick().addListener([&clicks, name] { ++clicks[name]; });
    return node;
}

engine::Node& label(engine::Node& parent, std::string text) {
    engine::Node& node = ui::createUiNode(parent, "Label");
    ui::RectTransform::of(node)->stretchToParent();
    auto& t = node.addComponent<ui::Text>();
    t.setText(std::move(text));
    t.setFontSize(40);
    t.setRaycastTarget(false);
    return node;
}

engine::Node& placed(engine::Node& node, engine::Vector2 position, engine::Vector2 size) {
    ui::RectTransform::of(node)->setAnchoredPosition(position);
    ui::RectTransform::of(node)->setSizeDelta(size);
    return node;
}

// Puts a row at the top of its list when the screen starts, as screens fill their lists: every
// row below moves down once the screen has started.
class RowOnStart : public engine::ComponentOf<RowOnStart> {
public:
    explicit RowOnStart(Clicks* clicks) : clicks_(clicks) {}

protected:
    void start() override {
        engine::Node& row = button(node(), "BtnTop", *clicks_);
        row.addComponent<ui::LayoutElement>().setPreferredHeight(200);
        row.setSiblingIndex(0);
    }

private:
    Clicks* clicks_;
};

class ScriptDriverTapTest : public apptest::DriverTest {
protected:
    ScriptDriverTapTest() : DriverTest("tap.txt") {}

    void SetUp() override { startProgram(); }

    void startProgram() {
        clicks_.clear();
        startScreens({"Screen0", "Screen1"}, [this](engine::Engine& e) { build(e); });
    }

    void build(engine::Engine& e) {
        engine::Node& canvas = ui::createCanvas(e, "Canvas");

        engine::Node& list = placed(ui::createUiNode(canvas, "List"), {0, 300}, {600, 900});
        auto& group = list.addComponent<ui::VerticalLayoutGroup>();
        group.setChildForceExpandHeight(false);
        for (const char* name : {"BtnA", "BtnB", "BtnC"})
            button(list, name, clicks_).addComponent<ui::LayoutElement>().setPreferredHeight(200);
        label(*list.find("BtnB"), "확인");
        list.addComponent<RowOnStart>(&clicks_);

        engine::Node& next = placed(button(canvas, "BtnNext", clicks_), {-300, -500}, {300, 150});
        next.getComponent<ui::Button>()->onClick().addListener([&e] { e.scenes().loadScene(1); });

        // A button with a picture on it that takes hits but no taps of its own.
        engine::Node& decorated = placed(button(canvas, "Decorated", clicks_), {300, -500}, {300, 150});
        placed(ui::createUiNode(decorated, "Icon"), {0, 0}, {80, 80}).addComponent<ui::Image>();
        label(decorated, "그림");

        // A panel with a plain caption, and a button whose picture takes no hits.
        engine::Node& panel = placed(ui::createUiNode(canvas, "Panel"), {0, -800}, {1000, 200});
        panel.addComponent<ui::Image>();
        placed(label(panel, "안내"), {-250, 0}, {400, 100}).setName("Caption");
        engine::Node& ghost = placed(button(panel, "Ghost", clicks_), {250, 0}, {300, 100});
        ghost.getComponent<ui::Image>()->setRaycastTarget(false);

        // A dimmer laid over everything when shown; it reacts to nothing but takes every touch.
        engine::Node& cover = ui::createUiNode(canvas, "Cover");
        ui::RectTransform::of(cover)->stretchToParent();
        cover.addComponent<ui::Image>();
        cover.setActive(false);
    }

    Clicks clicks_;
};

struct TapCase {
    std::string name;
    std::function<void(ScriptDriverTapTest&, engine::Node& cover)> before;  // may be empty
    std::string script;
    int exitCode;
    Clicks clicks;
    DriverJson hit;         // the last line's "hit"
    std::string errorPart;  // in the last line's error when the script fails
};

TEST_F(ScriptDriverTapTest, TapLandsOnWhatItNamesOrFailsNamingWhatItHit) {
    auto showCover = [](ScriptDriverTapTest&, engine::Node& cover) { cover.setActive(true); };
    const std::vector<TapCase> cases{
        // Before layout the rows lie on each other and the last one is on top: it would take the
        // press where it lies then, and not be there any more for the release.
        {"a screen loaded at the end of the last frame",
         {},
         "tap Canvas/List/BtnC\n",
         0,
         {{"BtnC", 1}},
         "Canvas/List/BtnC",
         ""},
        {"a screen loaded by the tap before",
         {},
         "tap Canvas/BtnNext\nexpect-scene 1\ntap Canvas/List/BtnC\n",
         0,
         {{"BtnNext", 1}, {"BtnC", 1}},
         "Canvas/List/BtnC",
         ""},
        {"a label on its button counts as the button",
         {},
         "tap Canvas/List/BtnB/Label\n",
         0,
         {{"BtnB", 1}},
         "Canvas/List/BtnB",
         ""},
        {"a picture on a button counts as the button",
         {},
         "tap Canvas/Decorated/Label\n",
         0,
         {{"Decorated", 1}},
         "Canvas/Decorated/Icon",
         ""},
        {"a plain text lets the tap through to its panel", {}, "tap Canvas/Panel/Caption\n", 0, {}, "Canvas/Panel", ""},
        {"a button whose picture takes no hits",
         {},
         "tap Canvas/Panel/Ghost\n",
         1,
         {},
         "Canvas/Panel",
         "tap.txt:1: the tap on Canvas/Panel/Ghost lands on Canvas/Panel instead (waited 1 s)"},
        {"an overlay over the target",
         showCover,
         "tap Canvas/List/BtnB\n",
         1,
         {},
         "Canvas/Cover",
         "tap.txt:1: the tap on Canvas/List/BtnB lands on Canvas/Cover instead (waited 1 s)"},
        {"an overlay over the text's button",
         showCover,
         "tap-text \"확인\"\n",
         1,
         {},
         "Canvas/Cover",
         "the tap on Canvas/List/BtnB lands on Canvas/Cover instead (showing \"확인\")"},
        {"an overlay that goes away in time",
         [](ScriptDriverTapTest&, engine::Node& cover) {
             cover.setActive(true);
             engine::Handle<engine::Node> handle = cover.handle();
             cover.getComponent<ui::Image>()->invoke("hide", 0.5, [handle] { handle->setActive(false); });
         },
         "tap Canvas/List/BtnB\n",
         0,
         {{"BtnB", 1}},
         "Canvas/List/BtnB",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startProgram();
        if (c.before) c.before(*this, find("Canvas/Cover"));
        EXPECT_EQ(run(c.script), c.exitCode) << err_.str();
        EXPECT_EQ(clicks_, c.clicks);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back()["hit"], c.hit) << lines.back().dump();
        if (c.exitCode != 0) {
            EXPECT_EQ(lines.back()["ok"], false);
            EXPECT_NE(std::string(lines.back()["error"]).find(c.errorPart), std::string::npos) << lines.back().dump();
        }
    }
}

// The row a screen adds when it starts moves the others down; the tap goes where they are then.
TEST_F(ScriptDriverTapTest, TapAimsWhereTheStartedScreenPutsItsTarget) {
    EXPECT_EQ(run("tap Canvas/List/BtnC\n"), 0) << err_.str();
    EXPECT_EQ(clicks_, (Clicks{{"BtnC", 1}}));
    ASSERT_NE(find("Canvas/List").find("BtnTop"), nullptr);
    const engine::Rect top = ui::RectTransform::of(*find("Canvas/List").find("BtnTop"))->worldRect();
    const engine::Rect c = ui::RectTransform::of(find("Canvas/List/BtnC"))->worldRect();
    EXPECT_GT(c.y, top.y + 3 * top.height - 1);
    EXPECT_EQ(lines[0]["at"], DriverJson::array({c.center().x, c.center().y}));
}

}  // namespace
