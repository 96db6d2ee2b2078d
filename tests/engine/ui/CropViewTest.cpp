// The crop view: the selection stays inside the picture and within the ratio limits whatever
// the person does, the callback comes exactly once, and the cropped picture is the selection.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/media/Picture.h"
#include "engine/ui/CropSelection.h"
#include "engine/ui/CropView.h"
#include "engine/ui/DrawListRaster.h"
#include "engine/ui/ScreenCapture.h"
#include "engine/ui/UiRenderer.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::ui::test {
namespace {

// Checks one selection against the picture's edges, the ratio limits and the smallest side, with
// 1e-3 of room for float rounding. The limits are read from the selection itself and not from the
// test case, so they are the ones it settled on after taking in odd input.
void expectInside(const CropSelection& s, float width, float height, const std::string& what) {
    const Rect& r = s.rect();
    EXPECT_GE(r.x, -1e-3f) << what;
    EXPECT_GE(r.y, -1e-3f) << what;
    EXPECT_LE(r.right(), width + 1e-3f) << what;
    EXPECT_LE(r.bottom(), height + 1e-3f) << what;
    const float ratio = r.width / r.height;
    EXPECT_GE(ratio, s.minRatio() - 1e-3f) << what;
    EXPECT_LE(ratio, s.maxRatio() + 1e-3f) << what;
    EXPECT_GE(std::min(r.width, r.height), s.minSide() - 1e-3f) << what;
}

TEST(CropSelection, StaysInsideThePictureAndWithinTheRatioLimits) {
    struct Case {
        const char* what;
        int width, height;
        CropRatioLimits limits;
    };
    // The crossed limits ask for at least 1.5 and at most 0.5, which no rectangle can meet. The
    // ratio checks can pass for that case only if the selection has resolved the two into a range
    // that is not crossed.
    const Case cases[] = {
        {"square on a portrait", 600, 900, {1, 1}},     {"square on a landscape", 1600, 400, {1, 1}},
        {"wide band on a portrait", 300, 1200, {2, 3}}, {"no limits", 500, 700, {0, 0}},
        {"crossed limits", 800, 800, {1.5f, 0.5f}},     {"tiny picture", 10, 6, {1, 1}},
    };
    for (const Case& c : cases) {
        CropSelection s(c.width, c.height, c.limits);
        const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
        expectInside(s, w, h, std::string(c.what) + " at the start");
        // Further than any picture here is wide or tall, so the move has to be cut short at the
        // corner. The checks for x and y being 0 also rule out a selection that ignores a move it
        // cannot make in full.
        s.moveBy({-10000, -10000});
        expectInside(s, w, h, std::string(c.what) + " dragged past the top-left");
        EXPECT_FLOAT_EQ(s.rect().x, 0);
        EXPECT_FLOAT_EQ(s.rect().y, 0);
        s.moveBy({10000, 10000});
        expectInside(s, w, h, std::string(c.what) + " dragged past the bottom-right");
        s.scaleBy(100);
        expectInside(s, w, h, std::string(c.what) + " scaled up far");
        s.scaleBy(0.0001f);
        expectInside(s, w, h, std::string(c.what) + " scaled down far");
        // On the 600 x 900 picture this is 1800 x 90, a ratio of 20 that starts outside the
        // picture, so position, size and shape all need correcting at once.
        s.set({-50, -50, w * 3, h / 10});
        expectInside(s, w, h, std::string(c.what) + " set to a too wide rectangle");
        // The opposite extreme: one pixel wide, five times the picture's height, and starting at
        // its centre.
        s.set({w / 2, h / 2, 1, h * 5});
        expectInside(s, w, h, std::string(c.what) + " set to a too tall rectangle");
    }
}

TEST(CropSelection, ScalingAFullSelectionUpKeepsItFull) {
    CropSelection s(1000, 500, {1, 1});
    s.scaleBy(10);
    // The largest square in 1000 x 500 has sides of 500. Growth stops there on both axes, because
    // letting the width go on to 1000 would break the 1:1 limit.
    EXPECT_FLOAT_EQ(s.rect().height, 500);
    EXPECT_FLOAT_EQ(s.rect().width, 500);
}

class CropViewTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Anchors from corner to corner with no size difference make the view fill the canvas,
        // which the coordinates in the tests below count on.
        Node& n = node(canvas(), "CropView", {0, 0}, {1, 1}, {0, 0});
        view_ = &n.addComponent<CropView>();
        engine().runFrame();
    }

    // A picture whose pixel (x, y) tells its place: red = x, green = y.
    static std::shared_ptr<const Picture> gradient(int w, int h) {
        auto p = std::make_shared<Picture>(w, h);
        // The casts keep the low eight bits, so colours repeat every 256 pixels: x = 300 gives red
        // 44. A test that reads a place back from a colour needs a picture no larger than 256 on
        // that axis.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                p->setPixel(x, y, {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 0, 255});
        return p;
    }

    // What the callback reported. The calls are counted because a second report would otherwise
    // just overwrite the first unseen.
    struct Outcome {
        int calls = 0;
        bool confirmed = false;
        std::shared_ptr<Picture> cropped;
    };
    // The returned callback keeps a reference to out, so out has to live until the view has
    // reported. A view destroyed while open still reports, and a test's locals are gone before the
    // fixture takes the view down; a test must therefore close the view before it ends.
    CropResult recorder(Outcome& out) {
        return [&out](bool confirmed, std::shared_ptr<const Picture>, std::shared_ptr<Picture> cropped) {
            ++out.calls;
            out.confirmed = confirmed;
            out.cropped = std::move(cropped);
        };
    }

    CropView* view_ = nullptr;
};

TEST_F(CropViewTest, ConfirmGivesTheSelectionAtItsOwnPixelSizeOnce) {
    Outcome out;
    ASSERT_TRUE(view_->open(gradient(200, 100), {}, recorder(out)));
    view_->setSelection({30, 20, 50, 50});
    view_->confirm();
    // The view is closed by now, so neither this nor the cancel after it may reach the callback
    // again.
    view_->confirm();
    view_->cancel();
    EXPECT_EQ(out.calls, 1);
    EXPECT_TRUE(out.confirmed);
    ASSERT_NE(out.cropped, nullptr);
    EXPECT_EQ(out.cropped->width(), 50);
    EXPECT_EQ(out.cropped->height(), 50);
    // The crop's first pixel is the source pixel at (30, 20), which the gradient colours red 30
    // and green 20. A crop taken at the size shown on screen would fail the 50 x 50 checks above.
    EXPECT_EQ(out.cropped->pixel(0, 0), (Rgba8{30, 20, 0, 255}));
    EXPECT_FALSE(view_->isOpen());
}

TEST_F(CropViewTest, CancelReportsOnceWithoutAPicture) {
    Outcome out;
    ASSERT_TRUE(view_->open(gradient(64, 64), {}, recorder(out)));
    view_->cancel();
    view_->confirm();
    EXPECT_EQ(out.calls, 1);
    EXPECT_FALSE(out.confirmed);
    EXPECT_EQ(out.cropped, nullptr);
}

TEST_F(CropViewTest, ASecondOpenWhileOpenIsRefusedAndTheFirstCallbackStays) {
    Outcome first, second;
    ASSERT_TRUE(view_->open(gradient(64, 64), {}, recorder(first)));
    EXPECT_FALSE(view_->open(gradient(32, 32), {}, recorder(second)));
    view_->confirm();
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 0);
    EXPECT_EQ(first.cropped->width(), 51) << "cut from the first picture (80% of 64)";
    // The confirm above has closed the view, so this refusal can only come from the empty picture
    // and not from a crop still in progress.
    EXPECT_FALSE(view_->open(std::make_shared<Picture>(), {}, recorder(second))) << "an empty picture";
}

TEST_F(CropViewTest, AViewDestroyedWhileOpenReportsACancel) {
    Outcome out;
    ASSERT_TRUE(view_->open(gradient(64, 64), {}, recorder(out)));
    view_->node().destroy();
    // Destruction takes effect at the end of a frame, so the report comes during this call.
    // Afterwards view_ points to a destroyed component and must not be used.
    engine().runFrame();
    EXPECT_EQ(out.calls, 1);
    EXPECT_FALSE(out.confirmed);
}

TEST_F(CropViewTest, DraggingMovesTheSelectionByThePictureDistanceAndStopsAtTheEdge) {
    Outcome out;
    // 540 x 540 shown on a 1080-wide view: two canvas units a pixel.
    ASSERT_TRUE(view_->open(gradient(540, 540), {}, recorder(out)));
    const Rect before = view_->selection()->rect();
    const Rect sel = view_->selectionRectOnCanvas(world(view_->node()));
    const Vector2 start = sel.center();
    // Runs a frame for each event, so down, move and up reach the view one after another and not
    // as a batch.
    auto pointer = [&](PointerAction action, Vector2 at) {
        backend().queuePointer({action, 0, at.x, at.y});
        engine().runFrame();
    };
    pointer(PointerAction::Down, start);
    pointer(PointerAction::Move, {start.x + 20, start.y});
    pointer(PointerAction::Move, {start.x + 40, start.y + 20});
    pointer(PointerAction::Up, {start.x + 40, start.y + 20});
    // 40 canvas units to the right and 20 down are 20 and 10 pixels. The whole distance from the
    // press counts, so the first short move must not be lost when the drag begins.
    EXPECT_NEAR(view_->selection()->rect().x, before.x + 20, 0.01f);
    EXPECT_NEAR(view_->selection()->rect().y, before.y + 10, 0.01f);
    // The selection has shifted by just 40 x 20 canvas units and is hundreds wide, so the old
    // centre still lies inside it and the press takes hold.
    pointer(PointerAction::Down, start);
    pointer(PointerAction::Move, {start.x + 3000, start.y});
    pointer(PointerAction::Up, {start.x + 3000, start.y});
    // 3000 units would be 1500 pixels, far past the edge; the selection stops with its right side
    // on the picture's last column.
    EXPECT_FLOAT_EQ(view_->selection()->rect().right(), 540);
    view_->cancel();
}

TEST_F(CropViewTest, WheelAndButtonsScaleTheSelection) {
    Outcome out;
    ASSERT_TRUE(view_->open(gradient(400, 400), {}, recorder(out)));
    const float start = view_->selection()->rect().width;
    view_->zoomIn();
    // Zooming in makes the selection smaller, since a smaller part of the picture is being picked.
    // Zooming out by the same step brings back the starting width.
    EXPECT_NEAR(view_->selection()->rect().width, start / CropView::kZoomStep, 0.01f);
    view_->zoomOut();
    EXPECT_NEAR(view_->selection()->rect().width, start, 0.01f);
    const Vector2 at = view_->selectionRectOnCanvas(world(view_->node())).center();
    PointerEvent wheel{PointerAction::Wheel, 0, at.x, at.y, 1};
    backend().queuePointer(wheel);
    engine().runFrame();
    EXPECT_LT(view_->selection()->rect().width, start) << "wheel up zooms in on the picture";
    view_->cancel();
}

TEST_F(CropViewTest, TheHeadlessCaptureShowsTheDrawnFrame) {
    Outcome out;
    auto red = std::make_shared<Picture>(100, 100, Rgba8{255, 0, 0, 255});
    ASSERT_TRUE(view_->open(red, {}, recorder(out)));
    engine().runFrame();
    Picture shot = captureScreen(engine());
    ASSERT_EQ(shot.width(), 1080);
    ASSERT_EQ(shot.height(), 1920);
    // The selection's centre is the picture at full brightness; its corner outside is dimmed.
    const Vector2 centre = view_->selectionRectOnCanvas(world(view_->node())).center();
    // The screen is 1080 x 1920, the reference size of the canvas, so canvas units serve as pixel
    // coordinates without conversion.
    EXPECT_EQ(shot.pixel(static_cast<int>(centre.x), static_cast<int>(centre.y)), (Rgba8{255, 0, 0, 255}));
    const Rect shown = view_->pictureRectOnCanvas(world(view_->node()));
    // Two pixels inside the picture's top-left corner. The opening selection leaves a margin
    // around itself, so this point is on the picture but outside the selection.
    const Rgba8 dim = shot.pixel(static_cast<int>(shown.x) + 2, static_cast<int>(shown.y) + 2);
    EXPECT_LT(dim.r, 128);
    EXPECT_EQ(dim.a, 255);
    view_->cancel();
}

}  // namespace
}  // namespace engine::ui::test
