// Idle frames cost nothing and never show a stale picture: after idle frames, every kind of visible
// change (a text, a colour, a moved, hidden, created or destroyed node, a reordered group, a mask, a
// canvas, a new screen size) must reach the next frame's draw list, and frames in which nothing
// changed must neither rebuild the list nor run layout.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "UiFixture.h"
#include "engine/media/Picture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine::ui::test {
namespace {

// Checks that changes on a screen reach the draw list, by comparing counters and copied lists from
// before and after some frames. SetUp builds one screen with images, text, masks, a layout group
// and a second canvas, then runs it until it is settled. The tests read the list and build count
// from the renderer, the rebuild count from the layout service and the change count from UiSystem,
// run frames, and read them again. The long table test uses one screen for its whole run, so the
// order of its cases matters.
bool sameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Compares the two lists command by command in drawing order, with exact equality, so a swap of
// two unlike commands counts as a different frame. The revision is not compared: a list built
// again with the same contents is still the same frame here.
bool sameFrame(const DrawList& first, const DrawList& second) {
    if (first.canvasScale != second.canvasScale || !(first.clearColor == second.clearColor)) return false;
    const auto &a = first.commands, &b = second.commands;
    // Must come before the loop, which indexes b by a's size.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const DrawCommand &x = a[i], &y = b[i];
        if (x.kind != y.kind || !sameRect(x.rect, y.rect) || !(x.color == y.color) ||
            x.cornerRadius != y.cornerRadius || x.picture != y.picture || !sameRect(x.uv, y.uv) || x.fill != y.fill ||
            x.fillAmount != y.fillAmount || x.text != y.text || x.contentRevision != y.contentRevision)
            return false;
    }
    return true;
}

// A screen with something of every kind the renderer looks at.
class IdleFrameTest : public UiFixture {
public:
    void SetUp() override {
        UiFixture::SetUp();
        picture_ = std::make_shared<Picture>(8, 8, Rgba8{0, 128, 255, 255});
        background_ = &node(canvas(), "Background", {0, 0}, {1, 1}, {0, 0});
        background_->addComponent<Image>().setColor({0.9f, 0.9f, 0.9f, 1});

        // Anchor and pivot {0, 1} are the top-left corner and y points up, so the label's {20,
        // -20} puts it 20 right and 20 down from the viewport's corner.
        viewport_ = &node(canvas(), "Viewport", {0, 1}, {0, 1}, {600, 600}, {0, 0}, {0, 1});
        viewport_->addComponent<RectMask2D>();
        label_ = &node(*viewport_, "Label", {0, 1}, {0, 1}, {500, 100}, {20, -20}, {0, 1});
        text_ = &label_->addComponent<Text>();
        text_->setText("안녕하세요");
        icon_ = &node(*viewport_, "Icon", {0, 1}, {0, 1}, {100, 100}, {20, -200}, {0, 1});
        image_ = &icon_->addComponent<Image>();
        image_->setPicture(picture_);
        image_->setType(ImageType::Filled);
        image_->setFillMethod(FillMethod::Horizontal);

        round_ = &node(canvas(), "Round", {1, 1}, {1, 1}, {200, 200}, {0, 0}, {1, 1});
        round_->addComponent<Image>();
        round_->addComponent<Mask>();
        photo_ = &node(*round_, "Photo", {0, 0}, {1, 1}, {0, 0}).addComponent<RawImage>();
        photo_->setTexture(picture_);

        list_ = &node(canvas(), "List", {0, 0}, {0, 0}, {300, 400}, {0, 0}, {0, 0});
        list_->addComponent<VerticalLayoutGroup>().setChildForceExpandHeight(false);
        for (Color c : {Color{1, 0, 0, 1}, Color{0, 1, 0, 1}}) {
            Node& item = createUiNode(*list_, "Item");
            item.addComponent<Image>().setColor(c);
            // Unequal heights make the later reorder visible in the rectangles as well as in the
            // colours: red moves from 0 to 50 below the list's top, and green from 100 to 0.
            item.addComponent<LayoutElement>().setPreferredHeight(c.r > 0 ? 100.0f : 50.0f);
        }

        top_ = &createCanvas(engine(), "Top");
        // Starts above the main canvas, so that the later switch to -1 moves its panel from after
        // the background to before it in the draw list.
        top_->getComponent<Canvas>()->setSortOrder(1);
        node(*top_, "TopPanel", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}).addComponent<Image>().setColor({0, 0, 0, 1});
        // Lets the first layout and draw list builds happen here, so that the tests start from a
        // settled screen.
        engine().runFrames(2);
    }

    UiRenderer& renderer() { return *engine().findService<UiRenderer>(); }
    LayoutRebuilder& layout() { return *engine().findService<LayoutRebuilder>(); }
    // Refers to the renderer's own list, which later frames change; a test that needs the earlier
    // state has to copy it.
    const DrawList& list() { return renderer().drawList(); }

    std::shared_ptr<Picture> picture_;
    Node *background_ = nullptr, *viewport_ = nullptr, *label_ = nullptr, *icon_ = nullptr, *round_ = nullptr,
         *list_ = nullptr, *top_ = nullptr;
    Text* text_ = nullptr;
    Image* image_ = nullptr;
    RawImage* photo_ = nullptr;
};

TEST_F(IdleFrameTest, IdleFramesNeitherRebuildTheListNorRunLayout) {
    auto revision = list().revision;
    auto builds = renderer().buildCount();
    auto rebuilds = layout().rebuildCount();
    // Catches a component that reports a change on idle frames even where no list or layout
    // rebuild follows from it.
    auto changes = UiSystem::find(engine())->changeCount();
    engine().runFrames(10);
    EXPECT_EQ(list().revision, revision);
    EXPECT_EQ(renderer().buildCount(), builds) << "the draw list was built again on an idle frame";
    EXPECT_EQ(layout().rebuildCount(), rebuilds);
    EXPECT_EQ(UiSystem::find(engine())->changeCount(), changes) << "something counts a change on idle frames";
    EXPECT_EQ(layout().pendingRoots(), 0u);
}

TEST_F(IdleFrameTest, EveryVisibleChangeAfterIdleFramesReachesTheDrawList) {
    struct Case {
        const char* what;
        std::function<void()> change;
        // A destroy takes effect at the end of its frame, so the frame after shows it.
        int frames = 1;
    };
    // The cases run in this order on one screen and keep their effects: each "shown" or "enabled"
    // case needs the "hidden" or "disabled" one before it, and "node destroyed" finds the node
    // that "node created" added. A new case must change the picture as the earlier cases left it.
    const Case cases[] = {
        {"text changed", [this] { text_->setText("반갑습니다"); }},
        {"text colour",
         [this] {
             text_->setColor({1, 0, 0, 1});
         }},
        {"node moved",
         [this] {
             rect(*icon_).setAnchoredPosition({40, -200});
         }},
        {"parent moved",
         [this] {
             // Neither the label nor the icon is touched, yet both must be drawn 10 further right
             // and 10 further down.
             rect(*viewport_).setAnchoredPosition({10, -10});
         }},
        {"node scaled",
         [this] {
             rect(*round_).setLocalScale({0.5f, 0.5f});
         }},
        {"node hidden", [this] { icon_->setActive(false); }},
        {"node shown", [this] { icon_->setActive(true); }},
        {"parent hidden", [this] { viewport_->setActive(false); }},
        {"parent shown", [this] { viewport_->setActive(true); }},
        {"graphic disabled", [this] { image_->setEnabled(false); }},
        {"graphic enabled", [this] { image_->setEnabled(true); }},
        {"image colour",
         [this] {
             image_->setColor({0.5f, 0.5f, 0.5f, 1});
         }},
        {"image fill", [this] { image_->setFillAmount(0.5f); }},
        {"image corners", [this] { image_->setCornerRadius(12); }},
        {"image picture", [this] { image_->setPicture(std::make_shared<Picture>(4, 4)); }},
        {"raw image uv",
         [this] {
             photo_->setUvRect({0, 0, 0.5f, 0.5f});
         }},
        {"raw image texture", [this] { photo_->setTexture(picture_); }},
        {"mask shape", [this] { round_->getComponent<Mask>()->setShape(MaskShape::Oval); }},
        {"mask graphic hidden", [this] { round_->getComponent<Mask>()->setShowMaskGraphic(false); }},
        {"mask disabled", [this] { round_->getComponent<Mask>()->setEnabled(false); }},
        {"rect mask disabled", [this] { viewport_->getComponent<RectMask2D>()->setEnabled(false); }},
        {"rect mask enabled", [this] { viewport_->getComponent<RectMask2D>()->setEnabled(true); }},
        {"canvas sort order", [this] { top_->getComponent<Canvas>()->setSortOrder(-1); }},
        {"canvas disabled", [this] { top_->getComponent<Canvas>()->setEnabled(false); }},
        {"canvas enabled", [this] { top_->getComponent<Canvas>()->setEnabled(true); }},
        {"group children reordered", [this] { list_->child(1).setSiblingIndex(0); }},
        // Bringing a popup to the front is a reorder outside any layout group.
        {"brought to the front", [this] { background_->setAsLastSibling(); }},
        {"node created", [this] { node(canvas(), "New").addComponent<Image>(); }},
        {"node destroyed", [this] { canvas().find("New")->destroy(); }, 2},
        {"screen resized", [this] { backend().setScreenSize(1440, 2560); }},
        {"screen turned", [this] { backend().setScreenSize(1920, 1080); }},
    };
    for (const Case& c : cases) {
        engine().runFrames(3);
        // A copy, because list() returns a reference to the list that the next frames update.
        DrawList before = list();
        auto revision = list().revision;
        auto builds = renderer().buildCount();
        c.change();
        engine().runFrames(c.frames);
        EXPECT_GT(renderer().buildCount(), builds) << c.what << ": the list was not built again";
        EXPECT_GT(list().revision, revision) << c.what << ": the revision did not move";
        // The two counters prove a rebuild but not its contents, so the commands are compared as
        // well.
        EXPECT_FALSE(sameFrame(before, list())) << c.what << ": the frame is stale";
        // Two frames let follow-up work settle; after them, three more must leave both counters
        // alone.
        engine().runFrames(2);
        auto settled = list().revision;
        builds = renderer().buildCount();
        engine().runFrames(3);
        EXPECT_EQ(list().revision, settled) << c.what << ": then idle";
        EXPECT_EQ(renderer().buildCount(), builds) << c.what << ": then idle";
    }
}

TEST_F(IdleFrameTest, RectsThatDependOnTheScreenFollowAResize) {
    // Reads the list anew on each call. The background is the first child of the main canvas, and
    // Top draws after that canvas, so the first Panel command is the background.
    auto firstPanel = [&] {
        for (const auto& c : list().commands)
            if (c.kind == DrawKind::Panel) return c.rect;
        return Rect{};
    };
    expectRect(firstPanel(), {0, 0, 1080, 1920}, "background covers the reference screen");
    // The width stays 1080 and the canvas gains 420 units of height; one frame has to carry this
    // through layout and into the draw list.
    backend().setScreenSize(1080, 2340);
    engine().runFrame();
    expectRect(world(*background_), {0, 0, 1080, 2340}, "layout follows the taller screen");
    expectRect(firstPanel(), {0, 0, 1080, 2340}, "the drawn background too");
}

}  // namespace
}  // namespace engine::ui::test
