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

} // namespace
} // namespace engine::sdl
