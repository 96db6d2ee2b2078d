/*
 * Draws short command lists with the software renderer and checks the captured pixels, covering
 * panels, clips, tinted pictures, texture uploads, oval masks and partial fills. A test fills the
 * fixture's list, calls draw(), which raises the revision and returns the frame, then samples
 * single points or counts ink over an area. Positions are in canvas units and the frame has half
 * as many pixels each way, so an expected area is a quarter of its size in units. Commands paint
 * in list order, and a clip or mask holds until its pop, so the order of the add() calls is part
 * of each case.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/backend/sdl/OffscreenFixture.h"

namespace engine::sdl::testing {
namespace {

using RenderTest = OffscreenTest;

// The same blue twice, as a command's colour and as the pixel read back; change both together.
const Color kBlue = Color::fromRgba8(40, 80, 200);
const Rgba8 kBlue8{40, 80, 200, 255};

TEST_F(RenderTest, FrameIsTheCanvasViewportInScreenPixels) {
    Picture frame = draw();
    EXPECT_EQ(frame.width(), 540);
    EXPECT_EQ(frame.height(), 960);
    EXPECT_EQ(backend->screen().width, 540);
    EXPECT_EQ(backend->screen().height, 960);
    EXPECT_EQ(backend->videoDriver(), "offscreen");
    EXPECT_EQ(backend->rendererName(), "software");
    EXPECT_EQ(inkTotal(frame), 0) << "an empty list is the clear colour only";
}

TEST_F(RenderTest, PanelsPaintTheirRectangleAndBlend) {
    add(DrawKind::Panel, {100, 200, 400, 300}, kBlue);
    add(DrawKind::Panel, {600, 200, 400, 300}, Color{1, 0, 0, 0.5f});  // half red over white
    add(DrawKind::Panel, {100, 600, 400, 300}, kBlue);
    add(DrawKind::Panel, {300, 600, 400, 300}, Color{0, 0, 0, 0.5f});  // half black over blue and white
    add(DrawKind::Panel, {100, 1000, 400, 300}, Color{0, 1, 0, 0});    // invisible
    Picture frame = draw();
    // Points lie just off the edges: 102 is pixel 51, inside a panel that begins at pixel 50, and
    // 96 is pixel 48, outside it. Half red over white leaves 127.5 in green and blue, so the
    // tolerance takes either rounding. The half black panel spans 300 to 700 and the blue below it
    // ends at 500, so x = 400 shows the blue halved to 20, 40, 100 and x = 600 the white halved.
    expectPixels(frame, {
                            {"opaque panel centre", 300, 350, kBlue8},
                            {"just inside its top-left", 102, 202, kBlue8},
                            {"just outside its left edge", 96, 350, kWhite},
                            {"just below its bottom edge", 300, 504, kWhite},
                            {"translucent over white", 800, 350, {255, 127, 127, 255}},
                            {"translucent over blue", 400, 750, {20, 40, 100, 255}},
                            {"translucent over white beside it", 600, 750, {127, 127, 127, 255}},
                            {"transparent panel", 300, 1150, kWhite},
                        });
}

TEST_F(RenderTest, RoundedPanelLeavesItsCornersOut) {
    add(DrawKind::Panel, {100, 100, 400, 200}, kBlue).cornerRadius = 60;
    Picture frame = draw();
    // The top-left arc has its centre at (160, 160). The point (104, 104) is 56 * 1.41 = 79 units
    // from it, beyond the radius of 60, so it stays white.
    expectPixels(frame, {
                            {"centre", 300, 200, kBlue8},
                            {"top-left corner", 104, 104, kWhite},
                            {"top-right corner", 494, 104, kWhite},
                            {"bottom-left corner", 104, 294, kWhite},
                            {"bottom-right corner", 494, 294, kWhite},
                            {"top edge between the corners", 300, 102, kBlue8},
                            {"left edge between the corners", 102, 200, kBlue8},
                        });
    // The arc is smoothed: some pixel of the corner is neither white nor blue.
    bool blended = false;
    // Walks the diagonal in pixels from the panel's corner at 50 towards the arc's centre at 80.
    // With a radius of 30 pixels the arc crosses it near 80 - 21 = 59, well within the 30 steps.
    for (int i = 0; i < 30 && !blended; ++i) {
        Rgba8 p = frame.pixel(50 + i, 50 + i);
        blended = !near(p, kWhite, 10) && !near(p, kBlue8, 10);
    }
    EXPECT_TRUE(blended);
}

TEST_F(RenderTest, ClipRectanglesIntersectAndPop) {
    add(DrawKind::PushClip, {0, 0, 600, 600});
    add(DrawKind::PushClip, {400, 400, 600, 600});  // only 400..600 of it is inside the outer clip
    add(DrawKind::Panel, {0, 0, 1080, 1920}, kBlue);
    pop();
    add(DrawKind::Panel, {0, 0, 100, 100}, kBlue);  // only the outer clip applies again
    pop();
    add(DrawKind::Panel, {900, 1800, 100, 100}, kBlue);  // no clip
    Picture frame = draw();
    expectPixels(frame, {
                            {"inside both clips", 500, 500, kBlue8},
                            {"inside the outer clip only", 300, 500, kWhite},
                            {"inside the inner clip only", 700, 700, kWhite},
                            {"outer clip after the first pop", 50, 50, kBlue8},
                            {"unclipped after the second pop", 950, 1850, kBlue8},
                        });
    // The clipped panel shows 200 x 200 units, which is 100 x 100 pixels, and the two small ones
    // 50 x 50 each. The three do not overlap, so the sum is exact and paint leaking anywhere in
    // the frame breaks it.
    EXPECT_EQ(inkTotal(frame), 100 * 100 + 50 * 50 + 50 * 50);
}

TEST_F(RenderTest, UnbalancedClipsAreLoggedAndDoNotLeak) {
    // Must exist before draw(), so that an error logged while the list is presented is caught.
    Log::Capture log;
    pop();  // nothing pushed
    add(DrawKind::Panel, {0, 0, 100, 100}, kBlue);
    Picture frame = draw();
    EXPECT_TRUE(near(at(frame, 50, 50), kBlue8));
    EXPECT_TRUE(log.contains(LogLevel::Error, "never pushed"));
}

TEST_F(RenderTest, ImagesAreTintedAndShowTheirUvPart) {
    // Left half white, right half a mid grey.
    Picture picture(8, 4, kWhite);
    for (int y = 0; y < 4; ++y)
        for (int x = 4; x < 8; ++x) picture.setPixel(x, y, {128, 128, 128, 255});
    // add() returns a reference into the list's vector, which the next add() may move. Finish
    // setting one command before adding another.
    DrawCommand& whole = add(DrawKind::Image, {0, 0, 400, 200}, Color{1, 0.5f, 0, 1});
    whole.picture = &picture;
    DrawCommand& right = add(DrawKind::Image, {0, 400, 400, 200}, Color{0, 0, 1, 1});
    right.picture = &picture;
    // The part is given in fractions of the picture as x, y, width and height: it starts at column
    // 4 of 8 and is stretched over the whole rectangle, so both sample points below are grey.
    right.uv = {0.5f, 0, 0.5f, 1};
    DrawCommand& faded = add(DrawKind::Image, {0, 800, 400, 200}, Color{0, 0, 0, 0.5f});
    faded.picture = &picture;
    Picture frame = draw();
    // The tint multiplies each channel: white by (1, 0.5, 0) gives 255, 128, 0, and grey 128 gives
    // 128, 64, 0.
    EXPECT_TRUE(near(at(frame, 50, 100), {255, 128, 0, 255})) << "white tinted orange";
    EXPECT_TRUE(near(at(frame, 350, 100), {128, 64, 0, 255})) << "grey tinted orange";
    EXPECT_TRUE(near(at(frame, 50, 500), {0, 0, 128, 255})) << "uv shows only the grey half";
    EXPECT_TRUE(near(at(frame, 350, 500), {0, 0, 128, 255}));
    EXPECT_TRUE(near(at(frame, 50, 900), {127, 127, 127, 255})) << "tint alpha fades the picture";
    EXPECT_TRUE(near(at(frame, 450, 100), kWhite));
}

TEST_F(RenderTest, ChangedPicturesAreUploadedAgain) {
    Picture picture(2, 2, Rgba8{255, 0, 0, 255});
    // The command keeps only a pointer, so the picture must outlive each draw() and later changes
    // to it reach the same command.
    add(DrawKind::Image, {0, 0, 200, 200}).picture = &picture;
    EXPECT_TRUE(near(at(draw(), 100, 100), {255, 0, 0, 255}));
    picture = Picture(2, 2, Rgba8{0, 255, 0, 255});  // same address, new pixels
    EXPECT_TRUE(near(at(draw(), 100, 100), {0, 255, 0, 255}));
    // The 2 x 2 picture covers 200 units, so this texel spans 0 to 100. It is sampled at 20, away
    // from the middle where scaling could mix in its neighbours.
    picture.setPixel(0, 0, {0, 0, 255, 255});  // edited in place: a new generation
    EXPECT_TRUE(near(at(draw(), 20, 20), {0, 0, 255, 255}));
    // One upload for each of the three draws, since the pixels changed before every one.
    EXPECT_EQ(backend->drawListRenderer().pictures().uploads(), 3u);
    draw();
    EXPECT_EQ(backend->drawListRenderer().pictures().uploads(), 3u) << "an unchanged picture is not uploaded again";
}

TEST_F(RenderTest, OvalMaskPaintsTheEllipseOnly) {
    Picture picture(4, 4, Rgba8{200, 0, 0, 255});
    add(DrawKind::PushOvalMask, {200, 200, 400, 400});
    add(DrawKind::Panel, {0, 0, 1080, 1920}, kBlue);
    add(DrawKind::Image, {200, 400, 400, 200}).picture = &picture;
    pop();
    add(DrawKind::Panel, {800, 200, 100, 100}, kBlue);  // after the pop: not masked
    Picture frame = draw();
    // The ellipse is a circle of radius 200 units around (400, 400). The corner point (212, 212)
    // is 266 units away and stays white, while (206, 380) is 195 away and is painted.
    expectPixels(frame, {
                            {"centre above the picture", 400, 300, kBlue8},
                            {"picture inside the oval", 400, 500, {200, 0, 0, 255}},
                            {"top-left corner of the mask's box", 212, 212, kWhite},
                            {"top-right corner", 588, 212, kWhite},
                            {"bottom-left corner", 212, 588, kWhite},
                            {"bottom-right corner", 588, 588, kWhite},
                            {"picture's own corner outside the oval", 210, 590, kWhite},
                            {"top of the ellipse", 400, 206, kBlue8},
                            {"left of the ellipse", 206, 380, kBlue8},
                            {"outside the box", 150, 400, kWhite},
                            {"unmasked after the pop", 850, 250, kBlue8},
                        });
    // About pi/4 of the box is painted.
    int painted = inkIn(frame, {200, 200, 400, 400});
    // The radius is 100 pixels, giving about 31416. The margin of 300 is for the rim, where
    // inkIn() counts every pixel that is not exactly white, however faint.
    EXPECT_NEAR(painted, 3.14159 * 100 * 100, 300);
}

TEST_F(RenderTest, FillsShowTheFilledPart) {
    auto panel = [&](Rect r, FillMethod method, float amount, bool fromEnd) {
        DrawCommand& c = add(DrawKind::Panel, r, kBlue);
        c.fill = method;
        c.fillAmount = amount;
        c.fillFromEnd = fromEnd;
    };
    panel({0, 0, 400, 400}, FillMethod::Horizontal, 0.25f, false);
    panel({500, 0, 400, 400}, FillMethod::Vertical, 0.25f, false);
    panel({0, 500, 400, 400}, FillMethod::Radial360, 0.5f, false);
    panel({500, 500, 400, 400}, FillMethod::Radial360, 0.25f, true);
    Picture frame = draw();
    // A vertical fill grows from the bottom, so a quarter of 400 units covers y from 300 to 400. A
    // radial fill starts at the top and runs clockwise, so half of it is the right side; from the
    // end it runs anticlockwise, and a quarter is the top left.
    expectPixels(frame, {
                            {"horizontal: left quarter", 50, 200, kBlue8},
                            {"horizontal: beyond", 150, 200, kWhite},
                            {"vertical: bottom quarter", 700, 350, kBlue8},
                            {"vertical: above", 700, 250, kWhite},
                            {"radial half: right", 300, 700, kBlue8},
                            {"radial half: left", 100, 700, kWhite},
                            {"radial anticlockwise quarter: top-left", 600, 600, kBlue8},
                            {"radial anticlockwise quarter: top-right", 800, 600, kWhite},
                            {"radial anticlockwise quarter: bottom-left", 600, 800, kWhite},
                        });
    // Half of the 200 x 200 pixel square. The margin of 400 allows two columns of pixels along the
    // dividing line.
    EXPECT_NEAR(inkIn(frame, {0, 500, 400, 400}), 100 * 200, 400);
}

}  // namespace
}  // namespace engine::sdl::testing
