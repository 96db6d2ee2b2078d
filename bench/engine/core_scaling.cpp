// Operations that must stay linear in the size of a screen: setting the text of every row of a
// list of 1k to 16k rows and laying it out (the per-row cost should be flat), and destroying
// 64k tagged siblings one by one in one frame (goal: 20 ms or less).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInstall.h"
#include "engine/ui/UiNode.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using namespace engine;
using namespace engine::ui;

text::FontLibrary& fonts() {
    static auto library =
        text::FontLibrary::open(text::FontLibrary::defaultRegularPath(), text::FontLibrary::defaultBoldPath());
    return *library;
}

void BM_SetTextOnEveryRow(benchmark::State& state) {
    const int rows = int(state.range(0));
    Engine engine(EngineConfig{}, std::make_unique<HeadlessBackend>());
    install(engine, fonts());
    Node& canvas = createCanvas(engine);
    Node& list = createUiNode(canvas, "List");
    list.addComponent<VerticalLayoutGroup>().setChildForceExpandHeight(false);
    list.addComponent<ContentSizeFitter>().setVerticalFit(FitMode::PreferredSize);
    std::vector<Text*> texts;
    for (int i = 0; i < rows; ++i) {
        Text& t = createUiNode(list, "Row").addComponent<Text>();
        t.setFontSize(30);
        t.setText("행 " + std::to_string(i));
        texts.push_back(&t);
    }
    engine.runFrame();
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int i = 0; i < rows; ++i) texts[std::size_t(i)]->setText(round % 2 ? "단어 " : "표현 ");
        engine.runFrame();
    }
    state.counters["per_row_ns"] =
        benchmark::Counter(double(rows), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SetTextOnEveryRow)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

void BM_Destroy64kTaggedSiblings(benchmark::State& state) {
    constexpr int kSiblings = 64 * 1024;
    Engine engine(EngineConfig{}, std::make_unique<HeadlessBackend>());
    for (auto _ : state) {
        state.PauseTiming();
        Node& parent = engine.createNode("Parent");
        for (int i = 0; i < kSiblings; ++i) parent.createChild("Row").setTag("WordItem");
        engine.runFrame();
        state.ResumeTiming();
        for (const auto& child : parent.children()) child->destroy();
        engine.runFrame();
        state.PauseTiming();
        parent.destroy();
        engine.runFrame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Destroy64kTaggedSiblings)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
