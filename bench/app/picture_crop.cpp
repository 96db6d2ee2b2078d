// The learner's picture. Goals: from confirming a 2048 x 2048 selection to its PNG stored and
// recorded within 150 ms; one frame of the crop view while dragging (the move, the draw list and
// the software renderer of the offscreen SDL window) within 2 ms.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/account/UtilImageCropper.h"
#include "app/state/Auth.h"
#include "app/state/GlobalState.h"
#include "app/state/RecordStore.h"
#include "app/state/UtilLocalStorage.h"
#include "engine/backend/sdl/FontRasterizer.h"
#include "engine/backend/sdl/SdlBackend.h"
#include "engine/core/Engine.h"
#include "engine/media/Picture.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/CropView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInstall.h"
#include "engine/ui/UiNode.h"
#include "engine/ui/UiRenderer.h"
#include "tests/support/AppStateReset.h"

namespace {

namespace fs = std::filesystem;

// A photo-like picture: smooth gradients with some grain, so PNG has real work to do.
std::shared_ptr<engine::Picture> photo(int side) {
    auto p = std::make_shared<engine::Picture>(side, side);
    auto bytes = p->mutableBytes();
    // The fixed seed makes the picture the same in each run, so the PNG work is comparable.
    unsigned seed = 12345;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // The unsigned arithmetic wraps by design. Bits 16 to 18 of the result give a grain
            // from 0 to 7.
            seed = seed * 1103515245u + 12345u;
            const int grain = static_cast<int>((seed >> 16) & 7);
            // Rows follow one another without gaps, four bytes to a pixel.
            std::uint8_t* px = bytes.data() + (static_cast<std::size_t>(y) * side + x) * 4;
            // The mask wraps values past 255: at x = 2047 of 2048 the gradient is 254, and a grain
            // of 7 makes 261, stored as 5.
            px[0] = static_cast<std::uint8_t>((x * 255 / side + grain) & 255);
            px[1] = static_cast<std::uint8_t>((y * 255 / side + grain) & 255);
            px[2] = static_cast<std::uint8_t>(((x + y) * 127 / side + grain) & 255);
            px[3] = 255;
        }
    return p;
}

// Gives a benchmark its own record folder and a signed-in state, and undoes both at the end. The
// destructor resets the app state, then drops the store, and deletes the folder last.
struct TempStorage {
    TempStorage() {
        std::string pattern = (fs::temp_directory_path() / "vk_bench_crop_XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        folder = pattern;
        store = std::make_unique<RecordStore>(folder);
        apptest::resetAppState();
        // Set after the reset, so the run starts with this account and not with one left from
        // before.
        GlobalState::gAuth = std::make_shared<Auth>();
        GlobalState::gAuth->userId = "offline";
    }
    ~TempStorage() {
        apptest::resetAppState();
        store.reset();
        // With an error code, remove_all reports failure without throwing, which matters in a
        // destructor.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    fs::path folder;
    std::unique_ptr<RecordStore> store;
};

// Members are destroyed in reverse order, so the engine goes before the fonts that its backend and
// UI were given. The view belongs to a node of the engine and is valid only while the engine
// lives.
struct Live {
    std::unique_ptr<engine::text::FontLibrary> fonts;
    std::unique_ptr<engine::Engine> engine;
    engine::ui::CropView* view = nullptr;
};

// Builds the offscreen engine with one crop view filling its canvas. On failure it returns null
// with the reason in error, which the benchmarks pass on as their skip message.
std::unique_ptr<Live> openLive(std::string& error) {
    auto live = std::make_unique<Live>();
    live->fonts = engine::text::FontLibrary::open(engine::text::FontLibrary::defaultRegularPath(),
                                                  engine::text::FontLibrary::defaultBoldPath());
    if (!live->fonts) {
        error = "fonts";
        return nullptr;
    }
    engine::sdl::SdlBackendConfig config;
    config.offscreen = true;
    config.maxFrameRate = 0;
    config.idleWaitSeconds = 0;
    config.rasterizer = engine::sdl::fontRasterizer(*live->fonts);
    auto backend = engine::sdl::SdlBackend::create(std::move(config), error);
    if (!backend) return nullptr;
    live->engine = std::make_unique<engine::Engine>(engine::EngineConfig{VK_DATA_DIR}, std::move(backend));
    engine::ui::install(*live->engine, *live->fonts);
    engine::Node& canvas = engine::ui::createCanvas(*live->engine);
    engine::Node& node = engine::ui::createUiNode(canvas, "CropView");
    engine::ui::RectTransform::of(node)->stretchToParent();
    live->view = &node.addComponent<engine::ui::CropView>();
    // One frame runs here so that first-frame work stays out of the callers' timings.
    live->engine->runFrame();
    return live;
}

void BM_ConfirmToStoredPng(benchmark::State& state) {
    // Declared before the engine, so the storage is taken down after it.
    TempStorage storage;
    std::string error;
    auto live = openLive(error);
    if (!live) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto picture = photo(2048);
    const engine::LocalClock& clock = live->engine->clock();
    for (auto _ : state) {
        state.PauseTiming();
        // The callback sets this through a reference. It is checked straight after confirm(), so
        // the callback has to run within that call for the iteration to count.
        bool stored = false;
        // Opening the picture and choosing the selection happen while the timer is paused; the
        // timed part is confirm() with the crop and the save in its callback.
        live->view->open(picture, {true, false, {1, 1}},
                         [&](bool, std::shared_ptr<const engine::Picture>, std::shared_ptr<engine::Picture> cropped) {
                             stored = UtilImageCropper::SaveImgToPersistentPath(
                                          "VK_business/ProfileImage", cropped.get(), UtilImageCropper::SaveMode::WRITE,
                                          "photo.jpg", clock)
                                          .has_value();
                         });
        // Selects the whole picture, the largest crop it allows.
        live->view->setSelection({0, 0, 2048, 2048});
        state.ResumeTiming();
        live->view->confirm();
        if (!stored) state.SkipWithError("nothing stored");
    }
}
BENCHMARK(BM_ConfirmToStoredPng)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_CropViewDragFrame(benchmark::State& state) {
    std::string error;
    auto live = openLive(error);
    if (!live) {
        state.SkipWithError(error.c_str());
        return;
    }
    // The first option picks the oval or the rectangle from the benchmark argument. The callback
    // is empty because this run never confirms.
    live->view->open(photo(2048), {state.range(0) != 0, false, {1, 1}}, {});
    // Two untimed frames let the newly opened view settle before the drag begins.
    live->engine->runFrames(2);
    engine::ui::PointerEventData drag;
    // The sign flips at every 40th frame. The first 39 moves add up to 234 across and 117 down,
    // the next 40 bring the sum to -6 and -3, and after that it swings between these ends.
    float step = 6;
    int frames = 0;
    for (auto _ : state) {
        // Back and forth, so the selection never rests against an edge.
        if (++frames % 40 == 0) step = -step;
        drag.delta = {step, step / 2};
        // The drag goes straight to the view, so the timing leaves out the routing of pointer
        // input.
        live->view->onDrag(drag);
        live->engine->runFrame();
    }
    state.SetLabel(state.range(0) ? "oval" : "rectangle");
}
BENCHMARK(BM_CropViewDragFrame)->ArgName("oval")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
