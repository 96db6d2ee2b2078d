#include <gtest/gtest.h>

#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInstall.h"
#include "engine/ui/UiNode.h"

namespace engine::sdl {
namespace {

// Real UI nodes on the window backend: the draw list comes from the UI's renderer service and
// the glyphs from the UI's fonts, with nothing wired by hand.
TEST(UiScreen, NodesAreDrawnThroughTheUiServices) {
    auto fonts = text::FontLibrary::open(text::FontLibrary::defaultRegularPath(), text::FontLibrary::defaultBoldPath());
    ASSERT_NE(fonts, nullptr);
    SdlBackendConfig config;
    config.offscreen = true;
    std::string error;
    auto made = SdlBackend::create(std::move(config), error);
    ASSERT_NE(made, nullptr) << error;
    SdlBackend& backend = *made;
    Engine engine(EngineConfig{}, std::move(made));
    ui::install(engine, *fonts);

    Node& canvas = ui::createCanvas(engine);
    auto place = [](Node& n, Vector2 position, Vector2 size) {
        ui::RectTransform& r = *ui::RectTransform::of(n);
        r.setAnchors({0, 1}, {0, 1});  // top-left, y up from the anchor
        r.setPivot({0, 1});
        r.setSizeDelta(size);
        r.setAnchoredPosition(position);
    };
    Node& panel = ui::createUiNode(canvas, "Panel");
    place(panel, {100, -200}, {400, 300});
    panel.addComponent<ui::Image>().setColor(Color{0, 0.5f, 0, 1});
    Node& label = ui::createUiNode(canvas, "Label");
    place(label, {100, -1000}, {800, 200});
    ui::Text& text = label.addComponent<ui::Text>();
    text.setText("안녕하세요");
    text.setFontSize(80);
    text.setColor(Color{0, 0, 0, 1});

    engine.runFrame();
    Picture frame = backend.captureFrame();
    ASSERT_EQ(frame.width(), 540);
    // Canvas units are 2 pixels here; the panel spans canvas x 100..500, y 200..500.
    EXPECT_EQ(frame.pixel(150, 175), (Rgba8{0, 128, 0, 255}));
    EXPECT_EQ(frame.pixel(20, 175), (Rgba8{255, 255, 255, 255}));
    int ink = 0, outside = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            const Rgba8 p = frame.pixel(x, y);
            if (p.r > 100 || p.g > 100) continue;  // white background or the green panel
            const bool inLabel = x >= 50 && x < 450 && y >= 500 && y < 600;
            (inLabel ? ink : outside)++;
        }
    EXPECT_GT(ink, 300) << "the label's glyphs are drawn with the UI's fonts";
    EXPECT_EQ(outside, 0);
    const std::uint64_t drawn = backend.framesDrawn();
    engine.runFrame();
    EXPECT_EQ(backend.framesDrawn(), drawn) << "an unchanged UI is not drawn again";
}

}  // namespace
}  // namespace engine::sdl

namespace engine::sdl {
namespace {

// A screen that builds itself over its first frames, as the app's screens do: a component adds
// a second panel a frame after the scene starts and a third one the frame after that.
class BuildsOverFrames : public ComponentOf<BuildsOverFrames> {
public:
    void update() override {
        if (step_ < 2) {
            Node& panel = ui::createUiNode(*node().parent(), "Later" + std::to_string(step_));
            ui::RectTransform& r = *ui::RectTransform::of(panel);
            r.setAnchors({0, 1}, {0, 1});
            r.setPivot({0, 1});
            r.setSizeDelta({200, 200});
            r.setAnchoredPosition({100.0f + 300.0f * float(step_ + 1), -200});
            panel.addComponent<ui::Image>().setColor(Color{0, 0, 0.6f, 1});
        }
        ++step_;
    }

private:
    int step_ = 0;
};

TEST(UiScreen, ANewScreenIsDrawnOnceWhenItHasBuiltItselfAndACaptureNeverShowsAStaleOne) {
    auto fonts = text::FontLibrary::open(text::FontLibrary::defaultRegularPath(), text::FontLibrary::defaultBoldPath());
    ASSERT_NE(fonts, nullptr);
    SdlBackendConfig config;
    config.offscreen = true;
    config.fixedFrameSeconds = 1.0 / 60.0;
    std::string error;
    auto made = SdlBackend::create(std::move(config), error);
    ASSERT_NE(made, nullptr) << error;
    SdlBackend& backend = *made;
    Engine engine(EngineConfig{}, std::move(made));
    ui::install(engine, *fonts);
    auto screen = [](Color colour, bool buildsLater) {
        return [colour, buildsLater](Engine& e) {
            Node& canvas = ui::createCanvas(e);
            Node& panel = ui::createUiNode(canvas, "Panel");
            ui::RectTransform& r = *ui::RectTransform::of(panel);
            r.setAnchors({0, 1}, {0, 1});
            r.setPivot({0, 1});
            r.setSizeDelta({200, 200});
            r.setAnchoredPosition({100, -200});
            panel.addComponent<ui::Image>().setColor(colour);
            if (buildsLater) panel.addComponent<BuildsOverFrames>();
        };
    };
    engine.scenes().registerScene(0, "First", screen(Color{0.6f, 0, 0, 1}, false));
    engine.scenes().registerScene(1, "Second", screen(Color{0, 0.6f, 0, 1}, true));
    engine.scenes().loadScene(0);
    for (int i = 0; i < 10; ++i) engine.runFrame();
    const std::uint64_t before = backend.framesDrawn();

    engine.scenes().loadScene(1);
    for (int i = 0; i < 10; ++i) engine.runFrame();
    EXPECT_EQ(backend.framesDrawn() - before, 1u) << "the change is drawn once, complete";
    Picture frame = backend.captureFrame();
    EXPECT_EQ(frame.pixel(100, 150), (Rgba8{0, 153, 0, 255}));
    EXPECT_EQ(frame.pixel(250, 150), (Rgba8{0, 0, 153, 255})) << "the panels added later are in it";
    EXPECT_EQ(frame.pixel(400, 150), (Rgba8{0, 0, 153, 255}));

    // A capture right after a load shows the new screen, not the one still on display.
    engine.scenes().loadScene(0);
    engine.runFrame();
    engine.runFrame();
    EXPECT_EQ(backend.captureFrame().pixel(100, 150), (Rgba8{153, 0, 0, 255}));
}

}  // namespace
}  // namespace engine::sdl
