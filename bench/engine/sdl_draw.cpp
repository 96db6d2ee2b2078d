// Drawing a busy screen in software: 300 commands (panels, rounded panels, pictures, labels,
// a scroll clip and a round picture mask) into the default 540 x 960 offscreen window, presented
// each time. Goal: within 4 ms a frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/FontRasterizer.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextLayout.h"

namespace {

using namespace engine;

struct Screen {
    std::unique_ptr<text::FontLibrary> fonts;
    std::unique_ptr<sdl::SdlBackend> backend;
    std::vector<Picture> pictures;
    std::vector<text::TextLayout> layouts;
    DrawList list;
};

// A list screen: 50 rows of (card panel, icon, title, subtitle, badge, divider).
std::unique_ptr<Screen> makeScreen(std::string& error, float cardAlpha) {
    auto s = std::make_unique<Screen>();
    s->fonts = text::FontLibrary::open(text::FontLibrary::defaultRegularPath(), text::FontLibrary::defaultBoldPath());
    if (!s->fonts) {
        error = "fonts";
        return nullptr;
    }
    sdl::SdlBackendConfig config;
    config.offscreen = true;
    config.rasterizer = sdl::fontRasterizer(*s->fonts);
    s->backend = sdl::SdlBackend::create(std::move(config), error);
    if (!s->backend) return nullptr;

    for (int i = 0; i < 4; ++i) {
        Picture p(128, 128, Rgba8{0, 0, 0, 255});
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x)
                p.setPixel(x, y, Rgba8{std::uint8_t(x * 2), std::uint8_t(y * 2), std::uint8_t(60 * i), 255});
        s->pictures.push_back(std::move(p));
    }
    const int rows = 49;
    s->layouts.resize(rows * 2);
    text::TextSettings title, subtitle;
    title.fontSize = 40;
    title.color = Color{0.1f, 0.1f, 0.1f, 1};
    subtitle.fontSize = 28;
    subtitle.color = Color{0.4f, 0.4f, 0.4f, 1};
    auto add = [&](DrawKind kind, Rect rect, Color color = {}) -> DrawCommand& {
        DrawCommand c;
        c.kind = kind;
        c.rect = rect;
        c.color = color;
        s->list.commands.push_back(c);
        return s->list.commands.back();
    };
    add(DrawKind::Panel, {0, 0, 1080, 160}, Color{0.2f, 0.4f, 0.8f, 1});
    add(DrawKind::PushClip, {0, 160, 1080, 1760});
    // Rows are 36 canvas units apart: the whole list is within the scroll clip.
    for (int i = 0; i < rows; ++i) {
        const float y = 170 + float(i) * 36;
        add(DrawKind::Panel, {20, y, 1040, 34}, Color{1, 1, 1, cardAlpha}).cornerRadius = 12;
        add(DrawKind::Image, {30, y + 2, 30, 30}).picture = &s->pictures[std::size_t(i) % 4];
        s->fonts->layout("제" + std::to_string(i + 1) + "장 공항에서 체크인하기", title, 600, 34,
                         s->layouts[std::size_t(2 * i)]);
        add(DrawKind::Text, {80, y, 600, 34}).text = &s->layouts[std::size_t(2 * i)];
        s->fonts->layout("Check-in at the airport", subtitle, 300, 34, s->layouts[std::size_t(2 * i + 1)]);
        add(DrawKind::Text, {700, y, 300, 34}).text = &s->layouts[std::size_t(2 * i + 1)];
        add(DrawKind::Panel, {1000, y + 8, 40, 18}, Color{0.9f, 0.3f, 0.2f, 1}).cornerRadius = 9;
        add(DrawKind::Panel, {20, y + 34, 1040, 2}, Color{0.8f, 0.8f, 0.8f, 1});
    }
    add(DrawKind::PopClip, {});
    add(DrawKind::PushOvalMask, {900, 20, 120, 120});
    add(DrawKind::Image, {900, 20, 120, 120}).picture = &s->pictures[0];
    add(DrawKind::PopClip, {});
    return s;
}

// Opaque cards (what the app's lists use) or translucent ones: SDL's software blend is per pixel.
void BM_DrawBusyScreen(benchmark::State& state) {
    std::string error;
    auto screen = makeScreen(error, state.range(0) ? 0.9f : 1.0f);
    if (!screen) {
        state.SkipWithError(error.c_str());
        return;
    }
    screen->backend->presentList(&screen->list);  // warm: textures and glyphs made
    for (auto _ : state) {
        ++screen->list.revision;
        screen->backend->presentList(&screen->list);
    }
    state.counters["commands"] = double(screen->list.commands.size());
    state.counters["glyphs"] = double(screen->backend->lastRenderStats().glyphs);
    state.SetLabel(screen->backend->rendererName());
}

BENCHMARK(BM_DrawBusyScreen)->ArgName("translucentCards")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
