// The draw list: painter's order over canvases and trees, clip pairs for masks, culling outside
// clips, image fitting, and a revision that moves only when something visible changed.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "UiFixture.h"
#include "engine/media/Picture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"

namespace engine::ui::test {
namespace {

class DrawListTest : public UiFixture {
protected:
    // Each call advances the engine by a frame, even when it is used just to look. The result
    // refers to the renderer's list, so copy out whatever has to be compared with a later frame.
    const DrawList& frame() {
        engine().runFrame();
        return engine().findService<UiRenderer>()->drawList();
    }
    std::vector<DrawKind> kinds() {
        std::vector<DrawKind> out;
        for (const auto& c : frame().commands) out.push_back(c.kind);
        return out;
    }
};

TEST_F(DrawListTest, PainterOrderWithClipPairs) {
    auto picture = std::make_shared<Picture>(4, 4, Rgba8{255, 0, 0, 255});
    Node& bg = node(canvas(), "Background", {0, 0}, {1, 1}, {0, 0});
    bg.addComponent<Image>().setColor({0.9f, 0.9f, 0.9f, 1});
    Node& view = node(canvas(), "Viewport", {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 400});
    view.addComponent<RectMask2D>();
    Node& pic = node(view, "Picture", {0, 0}, {1, 1}, {0, 0});
    pic.addComponent<Image>().setPicture(picture);
    Node& label = node(view, "Label", {0, 0}, {1, 1}, {0, 0});
    label.addComponent<Text>().setText("안녕하세요");
    Node& round = node(canvas(), "Round", {0, 1}, {0, 1}, {200, 200}, {0, 0}, {0, 1});
    round.addComponent<Image>();
    round.addComponent<Mask>().setShape(MaskShape::Oval);
    node(round, "Photo", {0, 0}, {1, 1}, {0, 0}).addComponent<RawImage>().setTexture(picture);

    // Children are drawn between their parent's clip pair, in tree order. The viewport's
    // RectMask2D has no graphic, so it adds just the clip. An Image without a picture becomes a
    // Panel, as for the background and the round mask's own graphic, which is drawn before its
    // mask is pushed. PopClip closes both the rectangular and the oval kind.
    EXPECT_EQ(kinds(), (std::vector<DrawKind>{DrawKind::Panel, DrawKind::PushClip, DrawKind::Image, DrawKind::Text,
                                              DrawKind::PopClip, DrawKind::Panel, DrawKind::PushOvalMask,
                                              DrawKind::Image, DrawKind::PopClip}));
    const auto& cmds = frame().commands;
    // A 400 x 400 box centred on 1080 x 1920 starts at (1080 - 400) / 2 = 340 and (1920 - 400) / 2
    // = 760.
    expectRect(cmds[1].rect, {340, 760, 400, 400}, "clip is the viewport");
    EXPECT_EQ(cmds[2].picture, picture.get());
    ASSERT_NE(cmds[3].text, nullptr);
    EXPECT_FALSE(cmds[3].text->glyphs.empty());

    // A mask that hides its own graphic still clips.
    round.getComponent<Mask>()->setShowMaskGraphic(false);
    // The mask's own Panel held place 5 before. With it hidden, the oval mask moves up from 6 to
    // 5.
    EXPECT_EQ(kinds()[5], DrawKind::PushOvalMask);
}

TEST_F(DrawListTest, InvisibleAndClippedGraphicsAreLeftOut) {
    Node& view = node(canvas(), "Viewport", {0, 1}, {0, 1}, {400, 400}, {0, 0}, {0, 1});
    view.addComponent<RectMask2D>();
    node(view, "Inside", {0, 1}, {0, 1}, {100, 100}, {0, 0}, {0, 1}).addComponent<Image>();
    // Placed 500 units below the viewport's top edge, while the clip ends at 400, so no part of it
    // can show.
    node(view, "Below", {0, 1}, {0, 1}, {100, 100}, {0, -500}, {0, 1}).addComponent<Image>();
    node(view, "Transparent", {0, 1}, {0, 1}, {100, 100}, {0, 0}, {0, 1}).addComponent<Image>().setColor({1, 1, 1, 0});
    Node& hidden = node(view, "Hidden", {0, 1}, {0, 1}, {100, 100}, {0, 0}, {0, 1});
    hidden.addComponent<Image>();
    hidden.setActive(false);
    // Of the four children just the first leaves a command. The others drop out for three separate
    // reasons: outside the clip, zero alpha and an inactive node.
    EXPECT_EQ(kinds(), (std::vector<DrawKind>{DrawKind::PushClip, DrawKind::Panel, DrawKind::PopClip}));
}

TEST_F(DrawListTest, CanvasesDrawBySortOrderAndOverridingNestedCanvasesOnTop) {
    Node& top = createCanvas(engine(), "Top");
    top.getComponent<Canvas>()->setSortOrder(5);
    node(top, "TopPanel", {0, 0}, {1, 1}, {0, 0}).addComponent<Image>().setColor({1, 0, 0, 1});
    Node& popup = node(canvas(), "Popup", {0, 0}, {1, 1}, {0, 0});
    popup.addComponent<Image>().setColor({0, 1, 0, 1});
    auto& popupCanvas = popup.addComponent<Canvas>();
    // The popup comes before Base in the same tree, so without the override Base would cover it.
    // Overriding takes it out of its parent's order, and 10 then puts it above the separate canvas
    // at 5.
    popupCanvas.setOverrideSorting(true);
    popupCanvas.setSortOrder(10);
    node(canvas(), "Base", {0, 0}, {1, 1}, {0, 0}).addComponent<Image>().setColor({0, 0, 1, 1});
    const auto& cmds = frame().commands;
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_EQ(cmds[0].color, (Color{0, 0, 1, 1})) << "base canvas first";
    EXPECT_EQ(cmds[1].color, (Color{1, 0, 0, 1})) << "then sort order 5";
    EXPECT_EQ(cmds[2].color, (Color{0, 1, 0, 1})) << "the overriding popup last";
}

TEST_F(DrawListTest, PreserveAspectAndFillResolveIntoTheCommand) {
    auto wide = std::make_shared<Picture>(200, 100);
    Node& n = node(canvas(), "Pic", {0, 1}, {0, 1}, {300, 300}, {0, 0}, {0, 1});
    auto& image = n.addComponent<Image>();
    image.setPicture(wide);
    image.setPreserveAspect(true);
    image.setType(ImageType::Filled);
    image.setFillMethod(FillMethod::Radial360);
    image.setFillAmount(0.25f);
    const DrawCommand& c = frame().commands.at(0);
    // A 200 x 100 picture in a 300 x 300 box is limited by its width: the scale is 1.5, the height
    // 150, and (300 - 150) / 2 = 75 is left above it.
    expectRect(c.rect, {0, 75, 300, 150});
    EXPECT_EQ(c.fill, FillMethod::Radial360);
    EXPECT_FLOAT_EQ(c.fillAmount, 0.25f);
    // The preferred size follows the picture and not the box it is fitted into.
    EXPECT_EQ(image.preferredWidth(), 200);

    image.setSprite({wide, {50, 0, 100, 100}});
    const DrawCommand& part = frame().commands.at(0);
    // The sprite takes 100 of the 200 columns from column 50, so u starts at 50 / 200 = 0.25 and
    // spans 0.5. That part is square, so keeping its aspect now fills the whole box.
    expectRect(part.uv, {0.25f, 0, 0.5f, 1});
    expectRect(part.rect, {0, 0, 300, 300});
}

TEST_F(DrawListTest, RevisionMovesOnlyWhenSomethingVisibleChanged) {
    Node& n = node(canvas(), "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 100});
    auto& text = n.addComponent<Text>();
    text.setText("Hello");
    auto revision = frame().revision;
    auto textRevision = frame().commands.at(0).contentRevision;
    // Idle frames must leave the revision alone, or a reader that compares revisions would take
    // each frame for a change.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(frame().revision, revision) << "idle frame " << i;

    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The changes run in this order on one label and add up: showing it again is a change only
    // because the case before hid it.
    const Case cases[] = {
        {"text", [&] { text.setText("Hello!"); }},
        {"colour",
         [&] {
             text.setColor({1, 0, 0, 1});
         }},
        {"position",
         [&] {
             rect(n).setAnchoredPosition({0, 10});
         }},
        {"hidden", [&] { n.setActive(false); }},
        {"shown again", [&] { n.setActive(true); }},
    };
    for (const Case& c : cases) {
        c.change();
        auto now = frame().revision;
        EXPECT_GT(now, revision) << c.what;
        revision = now;
        // The revision must also come to rest in the very next frame, so a change may not keep the
        // list moving.
        EXPECT_EQ(frame().revision, revision) << c.what << " then idle";
    }
    // The last case has made the label visible again, so command 0 exists and carries the text
    // changed by the first case.
    EXPECT_NE(frame().commands.at(0).contentRevision, textRevision) << "new glyphs behind the same pointer";
}

}  // namespace
}  // namespace engine::ui::test
