// How long the window backend takes from nothing to its first finished offscreen frame: SDL
// video start, window, software renderer, and drawing a small screen with text and presenting
// it. Goal: within 150 ms, fonts included.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include "engine/backend/sdl/FontRasterizer.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextLayout.h"

namespace {

using namespace engine;

void firstFrame(benchmark::State& state, bool withFonts) {
    for (auto _ : state) {
        std::unique_ptr<text::FontLibrary> fonts;
        if (withFonts)
            fonts =
                text::FontLibrary::open(text::FontLibrary::defaultRegularPath(), text::FontLibrary::defaultBoldPath());
        sdl::SdlBackendConfig config;
        config.offscreen = true;
        if (fonts) config.rasterizer = sdl::fontRasterizer(*fonts);
        std::string error;
        auto backend = sdl::SdlBackend::create(std::move(config), error);
        if (!backend) {
            state.SkipWithError(error.c_str());
            return;
        }
        DrawList list;
        DrawCommand panel;
        panel.rect = {40, 40, 1000, 200};
        panel.color = Color{0.2f, 0.4f, 0.8f, 1};
        panel.cornerRadius = 30;
        list.commands.push_back(panel);
        text::TextLayout layout;
        if (fonts) {
            text::TextSettings settings;
            settings.fontSize = 48;
            fonts->layout("비즈니스 한국어 Business Korean", settings, 1000, 200, layout);
            DrawCommand label;
            label.kind = DrawKind::Text;
            label.rect = {60, 80, 1000, 200};
            label.text = &layout;
            list.commands.push_back(label);
        }
        backend->presentList(&list);
        benchmark::DoNotOptimize(backend->framesDrawn());
    }
}

void BM_BackendToFirstFrame(benchmark::State& state) { firstFrame(state, false); }
void BM_FontsAndBackendToFirstFrame(benchmark::State& state) { firstFrame(state, true); }

// The first one in the process: shared libraries, SDL's driver probing and the font files cold.
void BM_ColdFontsAndBackendToFirstFrame(benchmark::State& state) { firstFrame(state, true); }

BENCHMARK(BM_ColdFontsAndBackendToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BackendToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_FontsAndBackendToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
