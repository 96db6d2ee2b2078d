// Pointer dispatch: press, release, click, drag start after the threshold, bubbling to ancestors,
// and scroll views taking drags that begin on their buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine::ui::test {
namespace {

// Writes every event it gets into a journal.
class Probe : public ComponentOf<Probe>,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler,
              public IBeginDragHandler,
              public IDragHandler,
              public IEndDragHandler {
public:
    explicit Probe(std::vector<std::string>* journal) : journal_(journal) {}
    void onPointerDown(PointerEventData&) override { journal_->push_back("down"); }
    void onPointerUp(PointerEventData&) override { journal_->push_back("up"); }
    void onPointerClick(PointerEventData&) override { journal_->push_back("click"); }
    void onBeginDrag(PointerEventData& d) override {
        journal_->push_back("begin");
        // The press position is kept, not the point where the drag was recognised, so the test can
        // check that the two are not mixed up.
        pressAt = d.pressPosition;
    }
    void onDrag(PointerEventData& d) override {
        journal_->push_back("drag");
        // Adding up the deltas shows whether any travel is lost: the total must equal the whole
        // path, including the part covered before the drag began.
        moved = moved + d.delta;
    }
    void onEndDrag(PointerEventData&) override { journal_->push_back("end"); }
    Vector2 pressAt, moved;

private:
    // Borrowed, not owned, and used without a null check, so the vector must outlive every event
    // the probe can get.
    std::vector<std::string>* journal_;
};

// GoogleTest builds a new fixture for each test, so the journal starts empty every time and has to
// be cleared by hand only between two gestures of one test.
class PointerEventsTest : public UiFixture {
protected:
    // Only puts the event in the backend's queue. Handlers run when a frame is run, and several
    // events queued before it are handled in that one frame, in order.
    void queue(PointerAction action, float x, float y) {
        PointerEvent e;
        e.action = action;
        e.x = x;
        e.y = y;
        backend().queuePointer(e);
    }
    std::vector<std::string> journal;
};

// The icon under the pointer has an Image but no handlers, so entries can reach the journal only
// by way of the panel above it.
TEST_F(PointerEventsTest, EventsBubbleToTheNearestHandlingAncestor) {
    Node& panel = node(canvas(), "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 400});
    auto& probe = panel.addComponent<Probe>(&journal);
    Node& icon = node(panel, "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100});
    icon.addComponent<Image>();

    // Through the backend's queue and the Input stage, as a real touch comes in.
    queue(PointerAction::Down, 540, 960);
    queue(PointerAction::Up, 540, 960);
    engine().runFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"down", "up", "click"}));

    journal.clear();
    drag(engine(), {540, 960}, {540, 1060}, 4);
    // The order matters here: begin comes before the first drag, up comes before end, and no click
    // follows once a drag has started.
    EXPECT_EQ(journal, (std::vector<std::string>{"down", "begin", "drag", "drag", "drag", "drag", "up", "end"}));
    EXPECT_EQ(probe.pressAt, (Vector2{540, 960}));
    // Four steps over 100 units upwards in y: the deltas must add up to the full 100, with nothing
    // cut off for the threshold.
    EXPECT_NEAR(probe.moved.y, 100, 0.01);
}

TEST_F(PointerEventsTest, ClickNeedsPressAndReleaseOnTheSameHandlerWithoutDrag) {
    struct Case {
        const char* what;
        Vector2 from, to;
        int steps;
        int clicks;
    };
    // The button is 300 x 120 around (540, 960), so it covers y from 900 to 1020 and a point at y
    // 1400 is well outside. The wobble of (5, 3) is under 6 units long and must still count as a
    // click.
    const Case cases[] = {
        {"tap", {540, 960}, {540, 960}, 1, 1},
        {"small wobble under the threshold", {540, 960}, {545, 963}, 2, 1},
        {"released outside the button", {540, 960}, {540, 1400}, 1, 0},
        {"pressed outside, released on it", {540, 1400}, {540, 960}, 1, 0},
    };
    Node& b = node(canvas(), "Button", {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 120});
    b.addComponent<Image>();
    int clicks = 0;
    b.addComponent<Button>().onClick().addListener([&] { ++clicks; });
    // All cases share one button, so each also shows that the gesture before it left no press or
    // drag behind. Only the counter is reset.
    for (const Case& c : cases) {
        clicks = 0;
        drag(engine(), c.from, c.to, c.steps);
        EXPECT_EQ(clicks, c.clicks) << c.what;
    }

    // A button that is not interactable does nothing.
    clicks = 0;
    b.getComponent<Button>()->setInteractable(false);
    // The tap still returns true on a disabled button, so its result says nothing about a click;
    // the counter has to decide.
    EXPECT_TRUE(tap(engine(), b));
    EXPECT_EQ(clicks, 0);
}

// The press lands on the button, but the scroll view has to take over the gesture once it becomes
// a drag, and the button must then give up its click.
TEST_F(PointerEventsTest, DragOnAButtonInsideAScrollViewScrollsAndDoesNotClick) {
    Node& view = node(canvas(), "Scroll View", {0, 1}, {0, 1}, {600, 500}, {0, 0}, {0, 1});
    view.addComponent<Image>();
    auto& scroll = view.addComponent<ScrollRect>();
    scroll.setHorizontal(false);
    // Without inertia the content stays where the finger leaves it. A glide after the release
    // would upset the exact positions checked below.
    scroll.setInertia(false);
    view.addComponent<RectMask2D>();
    // The content is 1500 high in a view of 500, which leaves 1000 units to scroll. Every
    // normalised position below is a share of that 1000.
    Node& content = node(view, "Content", {0, 1}, {1, 1}, {0, 1500}, {0, 0}, {0.5f, 1});
    scroll.setContent(&rect(content));
    int clicks = 0;
    // Anchored positions count y upwards, so -50 puts the item 50 below the content's top. It
    // covers y 50 to 150, and the drag from (300, 100) starts on its centre.
    Node& button = node(content, "Item", {0, 1}, {1, 1}, {0, 100}, {0, -50}, {0.5f, 1});
    button.addComponent<Image>();
    button.addComponent<Button>().onClick().addListener([&] { ++clicks; });

    EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1);
    drag(engine(), {300, 100}, {300, 100 - 300}, 6);  // finger moves up: content scrolls up
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(world(content).y, -300, 0.01);
    // Position 1 is the top and 0 the bottom: 300 of 1000 units scrolled leaves 0.7.
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1 - 300.0f / 1000, 1e-4);

    // Clamped: dragging far beyond the end stops at the bottom.
    drag(engine(), {300, 450}, {300, -2000}, 6);
    // The finger travels 2450 units while only 700 are left to scroll, so the position has to stop
    // at 0.
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0, 1e-4);
    EXPECT_NEAR(world(content).bottom(), world(view).bottom(), 0.01);

    // A plain tap still clicks the (now scrolled) button when it is visible.
    scroll.setVerticalNormalizedPosition(1);
    // Back at the top the button is at y 50 to 150 again. At the bottom it would lie 1000 higher,
    // outside the view, where a tap could not reach it.
    EXPECT_TRUE(tap(engine(), button));
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEventsTest, ScrollViewNormalisedPositionAndWheel) {
    Node& view = node(canvas(), "Scroll View", {0, 1}, {0, 1}, {600, 500}, {0, 0}, {0, 1});
    view.addComponent<Image>();
    auto& scroll = view.addComponent<ScrollRect>();
    // The height starts at 0 on purpose: the layout group and the size fitter have to work it out
    // from the items.
    Node& content = node(view, "Content", {0, 1}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 1});
    scroll.setContent(&rect(content));
    auto& list = content.addComponent<VerticalLayoutGroup>();
    list.setChildForceExpandHeight(false);
    content.addComponent<ContentSizeFitter>().setVerticalFit(FitMode::PreferredSize);
    for (int i = 0; i < 10; ++i) {
        Node& item = createUiNode(content, "Item" + std::to_string(i));
        item.addComponent<LayoutElement>().setPreferredHeight(150);
    }
    // The layout needs a frame before the content has its height: ten items of 150 make 1500,
    // again with 1000 to scroll.
    engine().runFrame();
    EXPECT_FLOAT_EQ(world(content).height, 1500);

    struct Case {
        float position;
        float contentTop;
    };
    // The content's top is at -(1 - position) * 1000, so 0.25 gives -750. Values outside 0 to 1
    // are clamped: 2 acts as 1 and -1 as 0.
    for (Case c : {Case{1, 0}, Case{0, -1000}, Case{0.5f, -500}, Case{0.25f, -750}, Case{2, 0}, Case{-1, -1000}}) {
        scroll.setVerticalNormalizedPosition(c.position);
        EXPECT_NEAR(world(content).y, c.contentTop, 0.01) << c.position;
        float expected = std::min(1.0f, std::max(0.0f, c.position));
        EXPECT_NEAR(scroll.verticalNormalizedPosition(), expected, 1e-4) << c.position;
    }

    // Start from the top, so that the content's y afterwards is the wheel's movement alone.
    scroll.setVerticalNormalizedPosition(1);
    PointerEvent wheel;
    wheel.action = PointerAction::Wheel;
    wheel.x = 300;
    wheel.y = 250;
    wheel.wheelY = -2;  // towards the end of the list
    // The event goes straight to the event system, past the backend's queue, so the result can be
    // read without running a frame.
    EventSystem::find(engine())->processPointerEvent(wheel);
    EXPECT_NEAR(world(content).y, -2 * scroll.scrollSensitivity(), 0.01);
}

// The link works both ways: scrolling moves the handle, and pressing the bar scrolls the content.
// The checks follow each change directly, with no frame run for the layout in between.
TEST_F(PointerEventsTest, ScrollbarAndScrollViewMoveTogether) {
    Node& view = node(canvas(), "Scroll View", {0, 1}, {0, 1}, {600, 500}, {0, 0}, {0, 1});
    view.addComponent<Image>();
    auto& scroll = view.addComponent<ScrollRect>();
    scroll.setInertia(false);
    Node& content = node(view, "Content", {0, 1}, {1, 1}, {0, 2000}, {0, 0}, {0.5f, 1});
    scroll.setContent(&rect(content));
    Node& barNode = node(canvas(), "Scrollbar", {0, 1}, {0, 1}, {40, 500}, {600, 0}, {0, 1});
    barNode.addComponent<Image>();
    Node& handle = node(barNode, "Handle", {0, 0}, {1, 1}, {0, 0});
    handle.addComponent<Image>();
    auto& bar = barNode.addComponent<Scrollbar>();
    bar.setHandleRect(&rect(handle));
    scroll.setVerticalScrollbar(&bar);
    // The bar's size is the visible share of the content, 500 / 2000 = 0.25, which makes the
    // handle 125 long on a bar of 500.
    EXPECT_FLOAT_EQ(bar.size(), 0.25f);
    EXPECT_FLOAT_EQ(bar.value(), 1);
    expectRect(world(handle), {600, 0, 40, 125}, "handle at the top, a quarter long");

    scroll.setVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(bar.value(), 0);
    // The handle's top can travel 500 - 125 = 375, so value 0 puts it at y 375.
    expectRect(world(handle), {600, 375, 40, 125}, "handle at the bottom");

    // Pressing the bar's middle puts the handle's centre there and scrolls to the middle.
    tapAt(engine(), {620, 250});
    // Centred on y 250, the handle starts at 187.5, which is half of its 375 units of travel.
    EXPECT_NEAR(bar.value(), 0.5f, 1e-4);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.5f, 1e-4);
}

// A box whose text is set after it was built: its bar follows the new size at the next frame, and
// with auto-hide shows only while the text runs on past the box.
TEST_F(PointerEventsTest, AnAutoHiddenScrollbarShowsOnlyWhileTheContentOverflows) {
    Node& view = node(canvas(), "Scroll View", {0, 1}, {0, 1}, {600, 500}, {0, 0}, {0, 1});
    view.addComponent<Image>();
    auto& scroll = view.addComponent<ScrollRect>();
    Node& content = node(view, "Content", {0, 1}, {1, 1}, {0, 400}, {0, 0}, {0.5f, 1});
    scroll.setContent(&rect(content));
    Node& barNode = node(view, "Scrollbar", {1, 0}, {1, 1}, {12, 0}, {-6, 0});
    Node& handle = node(barNode, "Handle", {0, 0}, {1, 1}, {0, 0});
    handle.addComponent<Image>();
    auto& bar = barNode.addComponent<Scrollbar>();
    bar.setHandleRect(&rect(handle));
    scroll.setVerticalScrollbar(&bar);
    // Switching auto-hide on takes effect at once: 400 of content in a view of 500 hides the bar
    // before any frame has run.
    scroll.setAutoHideScrollbars(true);
    EXPECT_FALSE(barNode.activeSelf()) << "the content fits";

    // The bars follow the new size at the next frame's update.
    rect(content).setSizeDelta({0, 2000});
    // Unlike the switch itself, a change of the content's size is noticed only when a frame runs.
    engine().runFrame();
    EXPECT_TRUE(barNode.activeSelf()) << "the content runs on";
    EXPECT_FLOAT_EQ(bar.size(), 0.25f);
    EXPECT_FLOAT_EQ(bar.value(), 1) << "at the top";

    rect(content).setSizeDelta({0, 500});
    engine().runFrame();
    EXPECT_FALSE(barNode.activeSelf()) << "exactly the view's height is no overflow";
    scroll.setAutoHideScrollbars(false);
    // With auto-hide off the bar comes back at once, although the content still does not overflow.
    EXPECT_TRUE(barNode.activeSelf());
}

// Inertia is not switched on here, so the test relies on it being the default of a new ScrollRect.
TEST_F(PointerEventsTest, InertiaGlidesAndSlowsDownAfterARelease) {
    Node& view = node(canvas(), "Scroll View", {0, 1}, {0, 1}, {600, 500}, {0, 0}, {0, 1});
    view.addComponent<Image>();
    auto& scroll = view.addComponent<ScrollRect>();
    // 5000 of content in a view of 500 leaves 4500 to scroll, so the 200-unit drag ends far from
    // the bottom and the glide has room.
    Node& content = node(view, "Content", {0, 1}, {1, 1}, {0, 5000}, {0, 0}, {0.5f, 1});
    scroll.setContent(&rect(content));
    // A drag spread over frames so it has a speed.
    queue(PointerAction::Down, 300, 400);
    engine().runFrame();
    for (int i = 1; i <= 5; ++i) {
        // Each move gets its own frame and goes 40 further up, from y 400 to 200. The release is
        // at 200 too, so it adds no movement of its own.
        queue(PointerAction::Move, 300, 400 - 40.0f * i);
        engine().runFrame();
    }
    queue(PointerAction::Up, 300, 200);
    engine().runFrame();
    float released = world(content).y;
    engine().runFrames(10);
    float glided = world(content).y;
    // Scrolling towards the end makes the content's y smaller, so a lower value means it went on
    // in the direction of the drag.
    EXPECT_LT(glided, released) << "keeps moving up after the release";
    engine().runFrames(600);
    // An exact comparison: the speed has to become zero in the end, not just very small.
    EXPECT_EQ(scroll.velocity(), (Vector2{0, 0})) << "comes to rest";
}

}  // namespace
}  // namespace engine::ui::test
