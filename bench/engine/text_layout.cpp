// Layout of a screenful-and-more of varied texts (six languages, markup, wrapped and single-line),
// cold (every word shaped) and warm (shapes cached), plus the preferred-height measurement that
// dialogue lists run for every bubble.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/text/FontLibrary.h"

namespace {

using engine::text::FontLibrary;
using engine::text::TextLayout;
using engine::text::TextSettings;

struct Sample {
    std::string text;
    TextSettings settings;
    float width, height;
};

std::vector<Sample> makeSamples() {
    const char* sentences[] = {
        "오늘은 거래처와 중요한 회의가 있습니다. 계약서를 미리 준비해 주세요.",
        "<b>출장</b> 일정을 <color=#2A96FF>확인</color>해 주시겠어요?",
        "Please prepare the contract before the meeting with our partner company.",
        "Could you <b>confirm</b> the <color=#2A96FF>delivery date</color> for the order?",
        "Пожалуйста, подготовьте договор до встречи с партнёром.",
        "请在与合作伙伴开会之前准备好合同，并确认交货日期。",
        "Mohon siapkan kontrak sebelum rapat dengan mitra kami besok pagi.",
        "Vui lòng chuẩn bị hợp đồng trước cuộc họp với đối tác của chúng tôi.",
        "단어",
        "Next",
        "Далее",
        "下一步",
        "Lanjut",
        "Tiếp theo",
        "<b>뜻</b>\n예문 하나\n\n예문 둘\nExample two",
    };
    constexpr int kCount = sizeof(sentences) / sizeof(sentences[0]);
    std::vector<Sample> samples;
    for (int i = 0; i < 300; ++i) {
        Sample s;
        // Vary the words too, so the cold run shapes a realistic number of distinct pieces.
        s.text = sentences[i % kCount];
        // Since 15 sentences is a multiple of 3, the number always lands on the same five of them.
        // That makes 100 distinct numbered texts, while the other ten sentences repeat unchanged
        // 20 times each.
        if (i % 3 == 0) s.text.append(" ").append(std::to_string(i));
        // Sizes run from 28 to 44 in steps of 4. Size and alignment repeat with periods 5 and 3,
        // which both divide 15, so a sentence keeps the same pair in each round; best fit and
        // width do vary. Adding or removing a sentence changes this mix and the timings.
        s.settings.fontSize = static_cast<float>(28 + (i % 5) * 4);
        s.settings.hAlign = static_cast<engine::text::HorizontalAlign>(i % 3);
        s.settings.bestFit = i % 17 == 0;
        // Every fourth sample gets 2000 units; the others get 400 to 760 in steps of 60, for
        // example 580 at i = 3.
        s.width = i % 4 == 0 ? 2000.0f : 400.0f + static_cast<float>(i % 7) * 60.0f;
        s.height = 600;
        samples.push_back(std::move(s));
    }
    return samples;
}

FontLibrary& fonts() {
    // Opened on first use and kept for the whole process. The benchmarks share its shape cache, so
    // each one must set the cache state it needs before measuring.
    static auto library = FontLibrary::open(FontLibrary::defaultRegularPath(), FontLibrary::defaultBoldPath());
    return *library;
}

// Writes by index, so layouts must already have at least as many entries as samples; the callers
// size it that way.
void layoutAll(const std::vector<Sample>& samples, std::vector<TextLayout>& layouts) {
    for (std::size_t i = 0; i < samples.size(); ++i)
        fonts().layout(samples[i].text, samples[i].settings, samples[i].width, samples[i].height, layouts[i]);
}

void BM_Layout300Cold(benchmark::State& state) {
    const auto samples = makeSamples();
    std::vector<TextLayout> layouts(samples.size());
    for (auto _ : state) {
        // Clearing is inside the loop so that each pass starts cold; its own cost is part of the
        // result. It also means the shape count read after the loop belongs to the last pass
        // alone.
        fonts().clearShapeCache();
        layoutAll(samples, layouts);
        benchmark::DoNotOptimize(layouts.data());
    }
    state.counters["shapes"] = static_cast<double>(fonts().cachedShapeCount());
}
BENCHMARK(BM_Layout300Cold)->Unit(benchmark::kMillisecond);

void BM_Layout300Warm(benchmark::State& state) {
    const auto samples = makeSamples();
    std::vector<TextLayout> layouts(samples.size());
    // This untimed pass fills the shape cache, and the miss count is taken after it. If the count
    // has moved once the loop ends, some text was shaped again, so the run is reported as an error
    // instead of as a warm time.
    layoutAll(samples, layouts);
    const std::size_t misses = fonts().shapeMisses();
    for (auto _ : state) {
        layoutAll(samples, layouts);
        benchmark::DoNotOptimize(layouts.data());
    }
    if (fonts().shapeMisses() != misses) state.SkipWithError("warm layout shaped again");
    // Summed once after the loop, so the counter is the glyph count of one pass over the 300
    // texts.
    std::size_t glyphs = 0;
    for (const TextLayout& l : layouts) glyphs += l.glyphs.size();
    state.counters["glyphs"] = static_cast<double>(glyphs);
}
BENCHMARK(BM_Layout300Warm)->Unit(benchmark::kMicrosecond);

void BM_PreferredHeight300Warm(benchmark::State& state) {
    const auto samples = makeSamples();
    // Measures every sample once, untimed, so that shaping on first sight stays out of the loop.
    for (const Sample& s : samples) fonts().preferredHeight(s.text, s.settings, s.width);
    for (auto _ : state) {
        // The heights are summed and handed to DoNotOptimize so that the compiler cannot drop them
        // as unused.
        float total = 0;
        for (const Sample& s : samples) total += fonts().preferredHeight(s.text, s.settings, s.width);
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_PreferredHeight300Warm)->Unit(benchmark::kMicrosecond);

}  // namespace
