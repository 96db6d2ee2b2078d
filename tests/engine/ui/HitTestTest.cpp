// Pointer hit testing: topmost graphic wins; inactive nodes, disabled graphics, non-targets,
// masked-out areas and canvases with touch switched off are passed through.
#include <gtest/gtest.h>

#include <functional>

#include "UiFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiDriver.h"

namespace engine::ui::test {
namespace {

// Asks which node is under a point and compares it with the node that should take a touch there.
// SetUp puts two centred panels on the fixture's canvas, and each test adds nodes or switches
// something off before it calls hitTest. Back is the larger panel, so at the centre a pass through
// Front lands on it. The table test replaces both panels before each case, so its cases do not
// build on each other.
class HitTestTest : public UiFixture {
public:
    using UiFixture::canvas;
    // Two full-size overlapping panels at the canvas's centre: Back drawn first, Front on top.
    void SetUp() override {
        UiFixture::SetUp();
        SetUpPanels();
    }
    // Kept apart from SetUp so that the table test can build the pair again. It overwrites back_
    // and front_, so the old nodes must be destroyed first or they would stay on the canvas.
    void SetUpPanels() {
        back_ = &node(canvas(), "Back", {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 400});
        back_->addComponent<Image>();
        front_ = &node(canvas(), "Front", {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200});
        front_->addComponent<Image>();
    }
    Node* hitAtCentre() { return hitTest(engine(), {540, 960}); }

    // Public like canvas(), because the table's lambdas reach them through a HitTestTest&, which
    // the class derived by TEST_F could not do with protected members.
    Node* back_ = nullptr;
    Node* front_ = nullptr;
};

TEST_F(HitTestTest, TopmostWinsAndPassThroughRules) {
    struct Case {
        const char* what;
        std::function<void(HitTestTest&)> change;
        const char* expected;  // name of the node hit at the centre, or "" for none
    };
    const Case cases[] = {
        {"later sibling on top", [](HitTestTest&) {}, "Front"},
        {"inactive front", [](HitTestTest& t) { t.front_->setActive(false); }, "Back"},
        {"disabled front graphic", [](HitTestTest& t) { t.front_->getComponent<Image>()->setEnabled(false); }, "Back"},
        {"front not a raycast target", [](HitTestTest& t) { t.front_->getComponent<Image>()->setRaycastTarget(false); },
         "Back"},
        {"transparent front still hits",
         [](HitTestTest& t) {
             t.front_->getComponent<Image>()->setColor({0, 0, 0, 0});
         },
         "Front"},
        {"front moved below back", [](HitTestTest& t) { t.front_->setSiblingIndex(0); }, "Back"},
        {"canvas touch off", [](HitTestTest& t) { t.canvas().getComponent<Canvas>()->setTouchEnabled(false); }, ""},
    };
    for (const Case& c : cases) {
        // Fresh panels for every case.
        back_->destroy();
        front_->destroy();
        // destroy() takes effect at the end of a frame, so one frame has to run before the new
        // panels are added and hit.
        engine().runFrame();
        // The canvas outlives the panels, so its touch setting is put back here.
        canvas().getComponent<Canvas>()->setTouchEnabled(true);
        SetUpPanels();
        c.change(*this);
        Node* hit = hitAtCentre();
        EXPECT_EQ(hit ? hit->name() : std::string{}, c.expected) << c.what;
    }
}

TEST_F(HitTestTest, ChildrenAreOnTopOfTheirParent) {
    Node& child = node(*back_, "Child", {0, 0}, {1, 1}, {0, 0});
    child.addComponent<Image>();
    // Front is a later sibling of Back and would win over Back's child as well.
    front_->setActive(false);
    EXPECT_EQ(hitAtCentre(), &child);
}

TEST_F(HitTestTest, MasksClipHitsOfTheirChildren) {
    front_->setActive(false);
    // A small viewport; its content is larger and sticks out.
    Node& viewport = node(canvas(), "Viewport", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100});
    viewport.addComponent<RectMask2D>();
    Node& content = node(viewport, "Content", {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 300});
    content.addComponent<Image>();
    EXPECT_EQ(hitTest(engine(), {540, 960}), &content);
    // x = 660 lies inside the content (390 to 690) but outside the viewport (490 to 590), and Back
    // spans 340 to 740.
    EXPECT_EQ(hitTest(engine(), {540 + 120, 960}), back_) << "outside the viewport the content is clipped";

    // An oval mask: the corner of its rectangle is outside the ellipse.
    Node& round = node(canvas(), "Round", {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200}, {0, 400});
    round.addComponent<Image>();
    round.addComponent<Mask>().setShape(MaskShape::Oval);
    Node& photo = node(round, "Photo", {0, 0}, {1, 1}, {0, 0});
    photo.addComponent<Image>();
    EXPECT_EQ(hitTest(engine(), {540, 560}), &photo);
    // The point is 95 left of and 95 above the centre (540, 560): 0.95² + 0.95² = 1.805, more than
    // 1, so it is outside the ellipse. Back starts at y = 760, so nothing lies behind.
    EXPECT_EQ(hitTest(engine(), {445, 465}), nullptr) << "corner outside the circle";
}

TEST_F(HitTestTest, NestedCanvasWithTouchOffIsPassedThrough) {
    Node& header = node(canvas(), "Header", {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 300});
    auto& headerCanvas = header.addComponent<Canvas>();
    Node& button = node(header, "HomeBtn", {0, 0}, {1, 1}, {0, 0});
    button.addComponent<Image>();
    EXPECT_EQ(hitAtCentre(), &button);
    headerCanvas.setTouchEnabled(false);
    EXPECT_EQ(hitAtCentre(), front_);
}

TEST_F(HitTestTest, HigherSortOrderCanvasIsOnTop) {
    Node& overlay = createCanvas(engine(), "Overlay");
    Node& cover = node(overlay, "Cover", {0, 0}, {1, 1}, {0, 0});
    cover.addComponent<Image>();
    EXPECT_EQ(hitAtCentre(), &cover) << "same order: the later canvas is on top";
    overlay.getComponent<Canvas>()->setSortOrder(-1);
    EXPECT_EQ(hitAtCentre(), front_);
}

}  // namespace
}  // namespace engine::ui::test
