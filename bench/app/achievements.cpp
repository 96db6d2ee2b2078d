// The achievement dialog, headless. Goals: opening it (the copy of its content with six pages of
// twelve chapters, its start and the first laid-out, drawn frame) within 5 ms; each frame of a
// swipe (the drag or the glide, with layout and the draw list) within 1 ms of logic.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/account/ModalUserAchieveController.h"
#include "app/layouts/AchievementLayout.h"
#include "app/navigation/UtilScrollSwiper.h"
#include "app/state/GlobalState.h"
#include "app/state/RecordStore.h"
#include "app/state/StartupTables.h"
#include "app/state/Sticker.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/UiInstall.h"
#include "engine/ui/UiNode.h"
#include "tests/support/AppStateReset.h"

namespace {

namespace fs = std::filesystem;

// One headless app for a benchmark run: the constructor fills the global state, then builds the
// dialog's content once as a switched-off template that the benchmarks copy. The two node pointers
// own nothing and are used only while the engine lives. Each benchmark makes its own, since the
// learner and tables are process-wide and are reset when it goes.
struct Live {
    fs::path folder;
    std::unique_ptr<engine::text::FontLibrary> fonts;
    std::unique_ptr<RecordStore> store;  // outlives the engine
    std::unique_ptr<engine::Engine> engine;
    engine::Node* canvas = nullptr;
    engine::Node* content = nullptr;  // the template, as the header keeps it

    Live() {
        // mkdtemp writes the final name over the X's in place, so it needs this writable string,
        // and the folder is taken from it only afterwards.
        std::string pattern = (fs::temp_directory_path() / "vk_bench_achieve_XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        folder = pattern;
        engine::Log::setConsoleLevel(engine::LogLevel::Error);
        fonts = engine::text::FontLibrary::open(engine::text::FontLibrary::defaultRegularPath(),
                                                engine::text::FontLibrary::defaultBoldPath());
        if (!fonts) std::abort();
        store = std::make_unique<RecordStore>(folder);
        engine = std::make_unique<engine::Engine>(engine::EngineConfig{VK_DATA_DIR},
                                                  std::make_unique<engine::HeadlessBackend>());
        engine::ui::install(*engine, *fonts);
        InstallStartupTables(LoadStartupTables(VK_DATA_DIR));
        GlobalState::gAuth = std::make_shared<Auth>();
        GlobalState::gAuth->nickname = "tester";
        GlobalState::gProgress = std::make_shared<Progress>(Progress::NewLearner());
        // Four stickers per category, for chapters 1, 4, 7 and 10, in slots 1, 4, 7 and 2 (10 %
        // 8), so the dialog has both filled and empty chapters to show.
        Sticker book;
        for (int category = 1; category <= 6; ++category)
            for (int chapter = 1; chapter <= 12; chapter += 3)
                book.GetContent(category, chapter).scenario[static_cast<std::size_t>(chapter % 8)] =
                    "Images/Common/sticker" + std::to_string(chapter % 8);
        GlobalState::gProgress->Stickers = book;
        canvas = &engine::ui::createCanvas(*engine);
        content = &engine::ui::createUiNode(*canvas, "AchieveContent");
        buildAchievementContent(*content);
        // Switched off before any frame runs; a benchmark activates its copy, not this template.
        content->setActive(false);
        engine->runFrames(2);
    }
    ~Live() {
        // The engine goes first, while the global state, store, fonts and folder still exist; left
        // to member destruction, it would outlast the reset and the removal of the folder.
        engine.reset();
        apptest::resetAppState();
        std::error_code ec;
        // With an error code the removal doesn't throw on a filesystem error, which inside a
        // destructor would end the process.
        fs::remove_all(folder, ec);
    }
};

void BM_OpenAchievementDialog(benchmark::State& state) {
    Live live;
    engine::Node* open = nullptr;
    for (auto _ : state) {
        // Removing the previous copy, with the frame after it, stays outside the timing; the first
        // pass has none to remove.
        state.PauseTiming();
        if (open) {
            open->destroy();
            live.engine->runFrame();
        }
        state.ResumeTiming();
        open = &live.engine->instantiate(*live.content, live.canvas);
        open->setActive(true);
        live.engine->runFrames(2);  // start (pages made), then laid out and drawn
    }
    // Read from the last copy, which is never destroyed in the loop; the null check covers a run
    // without iterations.
    state.counters["pages"] = open ? open->getComponent<ModalUserAchieveController>()->pageCount() : 0;
}
BENCHMARK(BM_OpenAchievementDialog)->Unit(benchmark::kMillisecond);

// One iteration is one frame, so the reported time is a mean over drag and glide frames alike,
// including the swiper call made before the frame.
void BM_SwipeFrame(benchmark::State& state) {
    Live live;
    engine::Node& open = live.engine->instantiate(*live.content, live.canvas);
    open.setActive(true);
    live.engine->runFrames(3);
    auto* swiper = open.find("Viewport/Swiper")->getComponent<UtilScrollSwiper>();
    const float width = static_cast<float>(swiper->parentWidth);
    int frame = 0;
    float direction = -1;
    for (auto _ : state) {
        // A swipe: 15 frames of dragging over 40% of the page, then the glide's 30 frames.
        const int step = frame % 45;
        if (step < 15) {
            // The start point stays fixed while the offset grows evenly: for a width of 300, 8 at
            // step 0 and 120 at step 14.
            swiper->OnDrag({540, 900}, {540 + direction * width * 0.4f * static_cast<float>(step + 1) / 15, 900});
        } else if (step == 15) {
            swiper->OnEndDrag();
        }
        live.engine->runFrame();
        // The direction can turn only at the end of a swipe, at page 6 or page 1, so the swipes
        // run back and forth instead of pushing against the last page.
        if (step == 44) {
            ++frame;
            if (swiper->currentPage >= 6) direction = 1;
            if (swiper->currentPage <= 1) direction = -1;
            continue;
        }
        ++frame;
    }
}
BENCHMARK(BM_SwipeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
