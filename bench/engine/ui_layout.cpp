// The UI's frame costs on a screen of 1,000 nodes with 300 texts (a scrolling list of 100 rows,
// each a horizontal group with an icon, a column of three texts and a button): a full two-pass
// layout with warm text caches, the same after a width change that re-wraps every text, and an
// idle frame through the Layout and Draw stages, which must not allocate, and a frame in which one
// text changed (typing into a field on a busy screen).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/engine/AllocationCounter.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/text/FontLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInstall.h"
#include "engine/ui/UiNode.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using namespace engine;
using namespace engine::ui;

// Builds the whole screen in its constructor and owns the font library and the engine. Members are
// destroyed in reverse order, so the engine goes before the font library that install() received.
// The backend and content pointers do not own anything.
struct Screen {
    std::unique_ptr<text::FontLibrary> fonts;
    std::unique_ptr<Engine> engine;
    HeadlessBackend* backend = nullptr;
    RectTransform* content = nullptr;
    int nodes = 0, texts = 0;

    Screen() {
        fonts = text::FontLibrary::open(text::FontLibrary::defaultRegularPath(), text::FontLibrary::defaultBoldPath());
        auto b = std::make_unique<HeadlessBackend>();
        // The plain pointer is taken before the move below hands the backend to the engine, after
        // which b is empty.
        backend = b.get();
        engine = std::make_unique<Engine>(EngineConfig{VK_DATA_DIR}, std::move(b));
        install(*engine, *fonts);
        Node& canvas = createCanvas(*engine);
        Node& view = ui(canvas, "Scroll View");
        RectTransform::of(view)->stretchToParent();
        view.addComponent<Image>();
        auto& scroll = view.addComponent<ScrollRect>();
        view.addComponent<RectMask2D>();
        Node& contentNode = ui(view, "Content");
        content = RectTransform::of(contentNode);
        // The anchors span x from 0 to 1, so the width follows the parent and sizeDelta.x is only
        // the difference from it: 0 fills the view, and -80 makes the list 80 narrower.
        content->setAnchors({0, 1}, {1, 1});
        content->setPivot({0.5f, 1});
        content->setSizeDelta({0, 0});
        scroll.setContent(content);
        auto& list = contentNode.addComponent<VerticalLayoutGroup>();
        list.setChildForceExpandHeight(false);
        list.setSpacing(8);
        // The content's height comes from the preferred height of its rows, so the zero height set
        // above is only a starting value.
        contentNode.addComponent<ContentSizeFitter>().setVerticalFit(FitMode::PreferredSize);
        for (int r = 0; r < 100; ++r) row(contentNode, r);
        // Frames run here, outside any timed loop, so the first layout and draw of the new screen
        // are not charged to a benchmark.
        engine->runFrames(2);
    }

    // Nodes have to be made through here to be counted. The canvas is made directly, which is why
    // the reported total adds one.
    Node& ui(Node& parent, std::string name) {
        ++nodes;
        return createUiNode(parent, std::move(name));
    }

    Text& text(Node& parent, std::string name, std::string value, float size) {
        Node& n = ui(parent, std::move(name));
        auto& t = n.addComponent<Text>();
        t.setFontSize(size);
        t.setText(std::move(value));
        ++texts;
        return t;
    }

    // Adds ten nodes, three of them texts. With the view and the content node, 100 rows give 1,002
    // counted nodes and 300 texts.
    void row(Node& list, int index) {
        Node& row = ui(list, "Row");
        row.addComponent<Image>();
        auto& h = row.addComponent<HorizontalLayoutGroup>();
        h.setPadding({20, 20, 10, 10});
        h.setSpacing(16);
        h.setChildForceExpandWidth(false);
        h.setChildForceExpandHeight(false);
        Node& background = ui(row, "Highlight");
        // Takes the highlight out of the row's group, so it uses none of the row's width and can
        // be stretched over the whole row instead.
        background.addComponent<LayoutElement>().setIgnoreLayout(true);
        RectTransform::of(background)->stretchToParent();
        Node& icon = ui(row, "Icon");
        icon.addComponent<Image>();
        auto& iconSize = icon.addComponent<LayoutElement>();
        iconSize.setPreferredWidth(96);
        iconSize.setPreferredHeight(96);
        Node& column = ui(row, "Column");
        // With forced expansion off, the column is the child that asks for spare width. It gets
        // what the icon (96), the button (120), the padding and the two gaps of 16 leave, so a
        // narrower list takes the width from the texts.
        column.addComponent<LayoutElement>().setFlexibleWidth(1);
        auto& v = column.addComponent<VerticalLayoutGroup>();
        v.setChildForceExpandHeight(false);
        v.setSpacing(4);
        std::string n = std::to_string(index);
        text(column, "Title", "<b>Chapter " + n + "</b> 비즈니스 한국어", 40);
        text(column, "Meaning", "Greeting a client at the airport and taking them to the hotel, step " + n, 30);
        text(column, "Note", "출장 중에 사용하는 표현을 배워 봅시다. 문장 " + n, 28);
        Node& button = ui(row, "BtnPlay");
        button.addComponent<Image>();
        button.addComponent<Button>();
        auto& size = button.addComponent<LayoutElement>();
        size.setPreferredWidth(120);
        size.setPreferredHeight(80);
        Node& glyph = ui(button, "Icon");
        RectTransform::of(glyph)->stretchToParent();
        glyph.addComponent<Image>().setRaycastTarget(false);
        Node& divider = ui(row, "Divider");
        // As with the highlight, the group skips the divider, and its own anchors make it a line
        // as wide as the row and 2 high.
        divider.addComponent<LayoutElement>().setIgnoreLayout(true);
        RectTransform::of(divider)->setAnchors({0, 0}, {1, 0});
        RectTransform::of(divider)->setSizeDelta({0, 2});
        divider.addComponent<Image>().setColor({0.8f, 0.8f, 0.8f, 1});
    }
};

// Built on the first call and shared by the benchmarks here, which call it before their timed
// loops. A benchmark that changes the screen must put it back, or those that run after it measure
// something else.
Screen& screen() {
    static Screen s;
    return s;
}

void BM_FullLayoutWarm(benchmark::State& state) {
    Screen& s = screen();
    // The rebuild is forced, so each iteration does the full work although nothing on the screen
    // has changed.
    for (auto _ : state) forceRebuildLayoutImmediate(*s.content);
    state.counters["nodes"] = s.nodes + 1;  // and the canvas
    state.counters["texts"] = s.texts;
}
BENCHMARK(BM_FullLayoutWarm)->Unit(benchmark::kMicrosecond);

void BM_FullLayoutAfterWidthChange(benchmark::State& state) {
    // Alternating widths re-wrap every text; the font library's shape cache stays warm.
    Screen& s = screen();
    bool narrow = false;
    for (auto _ : state) {
        // Flipped before use, so the first iteration already goes from 0 to -80 and no iteration
        // lays out at the width it had before.
        narrow = !narrow;
        // Only x is meant to change. The current y is passed back because the size fitter sets the
        // height.
        s.content->setSizeDelta({narrow ? -80.0f : 0.0f, s.content->sizeDelta().y});
        forceRebuildLayoutImmediate(*s.content);
    }
    // Restores the full width and lays out once more, so the shared screen is settled for the next
    // benchmark.
    s.content->setSizeDelta({0, s.content->sizeDelta().y});
    forceRebuildLayoutImmediate(*s.content);
}
BENCHMARK(BM_FullLayoutAfterWidthChange)->Unit(benchmark::kMicrosecond);

void BM_IdleFrameLayoutAndDraw(benchmark::State& state) {
    Screen& s = screen();
    auto& layout = *s.engine->findService<LayoutRebuilder>();
    auto& renderer = *s.engine->findService<UiRenderer>();
    // One unmeasured pass absorbs changes left by an earlier benchmark. The baselines below must
    // be read after it, or that work would count as idle cost.
    layout.runStage(FrameStage::Layout, *s.engine);
    renderer.runStage(FrameStage::Draw, *s.engine);
    const std::size_t before = bench::allocations.load();
    std::uint64_t revision = renderer.drawList().revision;
    std::uint64_t builds = renderer.buildCount(), rebuilds = layout.rebuildCount();
    std::size_t iterations = 0;
    for (auto _ : state) {
        layout.runStage(FrameStage::Layout, *s.engine);
        renderer.runStage(FrameStage::Draw, *s.engine);
        ++iterations;
    }
    // Computed before the other counters are added, because each new entry in the counter map
    // allocates memory itself.
    state.counters["allocs_per_frame"] = bench::allocationsPerIteration(before, iterations);
    // This and the next two counters are differences from the baselines, so a value above 0 shows
    // that some frames in the loop were not idle.
    state.counters["revision_changes"] = static_cast<double>(renderer.drawList().revision - revision);
    state.counters["list_builds"] = static_cast<double>(renderer.buildCount() - builds);
    state.counters["layout_rebuilds"] = static_cast<double>(layout.rebuildCount() - rebuilds);
    state.counters["commands"] = static_cast<double>(renderer.drawList().commands.size());
}
BENCHMARK(BM_IdleFrameLayoutAndDraw)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// This and the next benchmark split the idle frame above into its two stages, to show which of
// them a change in its cost comes from.
void BM_IdleLayoutStageOnly(benchmark::State& state) {
    Screen& s = screen();
    auto& layout = *s.engine->findService<LayoutRebuilder>();
    for (auto _ : state) layout.runStage(FrameStage::Layout, *s.engine);
}
BENCHMARK(BM_IdleLayoutStageOnly)->Unit(benchmark::kMicrosecond);

void BM_IdleDrawStageOnly(benchmark::State& state) {
    Screen& s = screen();
    auto& renderer = *s.engine->findService<UiRenderer>();
    for (auto _ : state) renderer.runStage(FrameStage::Draw, *s.engine);
}
BENCHMARK(BM_IdleDrawStageOnly)->Unit(benchmark::kMicrosecond);

void BM_FrameAfterOneTextChanged(benchmark::State& state) {
    // The text alternates between two values of the same width class, so its row lays out again
    // and the list is built and compared in full.
    Screen& s = screen();
    auto& layout = *s.engine->findService<LayoutRebuilder>();
    auto& renderer = *s.engine->findService<UiRenderer>();
    // The path is resolved from the first row, so it depends on the node names given in row().
    Text* text = s.content->node().child(0).find<Text>("Column/Meaning");
    if (!text) {
        state.SkipWithError("no text to change");
        return;
    }
    std::string original = text->text();
    bool other = false;
    for (auto _ : state) {
        other = !other;
        // The two values differ by one character and swap on each iteration, so every frame sees a
        // real change. Building the string and setting it are inside the timed part here.
        text->setText(other ? original + "!" : original);
        layout.runStage(FrameStage::Layout, *s.engine);
        renderer.runStage(FrameStage::Draw, *s.engine);
    }
    // Puts the original text back and runs both stages, so later benchmarks find neither a changed
    // text nor pending work.
    text->setText(original);
    layout.runStage(FrameStage::Layout, *s.engine);
    renderer.runStage(FrameStage::Draw, *s.engine);
}
BENCHMARK(BM_FrameAfterOneTextChanged)->Unit(benchmark::kMicrosecond);

void BM_LayoutAfterOneTextChanged(benchmark::State& state) {
    // The Layout stage alone after one text changed (goal: 50 us or less): the row's groups are laid
    // out again, not the other 99 rows.
    Screen& s = screen();
    auto& layout = *s.engine->findService<LayoutRebuilder>();
    auto& renderer = *s.engine->findService<UiRenderer>();
    Text* text = s.content->node().child(50).find<Text>("Column/Meaning");
    if (!text) {
        state.SkipWithError("no text to change");
        return;
    }
    const std::string original = text->text();
    bool other = false;
    for (auto _ : state) {
        // Keeps the string building and setText out of the figure, so that only the Layout stage
        // is timed.
        state.PauseTiming();
        other = !other;
        text->setText(other ? original + "!" : original);
        state.ResumeTiming();
        layout.runStage(FrameStage::Layout, *s.engine);
    }
    text->setText(original);
    layout.runStage(FrameStage::Layout, *s.engine);
    // The loop never draws, so this catches the draw list up with the text changes before an idle
    // benchmark can meet them.
    renderer.runStage(FrameStage::Draw, *s.engine);
}
BENCHMARK(BM_LayoutAfterOneTextChanged)->Unit(benchmark::kMicrosecond);

}  // namespace
