// libFuzzer target: arbitrary bytes as a text through the whole text path. The bytes themselves
// are the text for line breaking, grapheme clusters, shaping and layout (so a corpus of plain
// UTF-8 files reaches everything); the same bytes, read again as numbers and pieces, choose the
// layout's width and settings and then drive an input field: typing at the caret, composition,
// Backspace, Delete and caret moves, under a character limit or none. Beyond crashes and
// sanitizer reports it traps when a rule the rest of the app relies on breaks:
// - grapheme boundaries run from 0 to the end, increasing; no line break falls inside a grapheme
//   and none after the very end; a cut by UTF-16 units keeps whole graphemes within the units;
// - laid out, no line starts inside a grapheme, lines start in text order, and the preferred
//   height equals the laid-out height at the same width;
// - the field's caret stays on a grapheme boundary within the text, the text keeps to its limit,
//   typing without a limit puts the typed text in whole at the caret, Backspace and Delete take
//   exactly one grapheme, and the text component shows the text with the composition at the caret.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextBoundaries.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInstall.h"
#include "engine/ui/UiNode.h"

namespace {

using engine::text::graphemeBoundaries;

void check(bool rule) {
    if (!rule) __builtin_trap();
}

bool isBoundary(const std::vector<std::size_t>& bounds, std::size_t offset) {
    return std::binary_search(bounds.begin(), bounds.end(), offset);
}

// The engine, the fonts and one input field, made once: every input edits the same field.
struct World {
    std::unique_ptr<engine::text::FontLibrary> fonts;
    engine::HeadlessBackend* backend = nullptr;
    std::unique_ptr<engine::Engine> engine;
    engine::ui::InputField* field = nullptr;

    World() {
        engine::Log::setConsoleLevel(engine::LogLevel::Error);
        fonts = engine::text::FontLibrary::open(engine::text::FontLibrary::defaultRegularPath(),
                                                engine::text::FontLibrary::defaultBoldPath());
        if (!fonts) __builtin_trap();  // the fonts are part of the build's dependencies
        auto headless = std::make_unique<engine::HeadlessBackend>();
        backend = headless.get();
        engine = std::make_unique<engine::Engine>(engine::EngineConfig{"."}, std::move(headless));
        engine::ui::install(*engine, *fonts);
        engine::Node& canvas = engine::ui::createCanvas(*engine);
        engine::Node& node = engine::ui::createUiNode(canvas, "Field");
        engine::ui::RectTransform::of(node)->setSizeDelta({600, 100});
        engine::Node& shown = engine::ui::createUiNode(node, "Text");
        auto* shownRect = engine::ui::RectTransform::of(shown);
        shownRect->setAnchors({0, 0}, {1, 1});
        shownRect->setSizeDelta({0, 0});
        auto& text = shown.addComponent<engine::ui::Text>();
        engine::Node& caret = engine::ui::createUiNode(node, "Caret");
        engine::ui::RectTransform::of(caret)->setSizeDelta({4, 40});
        field = &node.addComponent<engine::ui::InputField>();
        field->setTextComponent(&text);
        field->setCaret(&caret);
    }
};

World& world() {
    static World w;
    return w;
}

void checkBoundaries(std::string_view text) {
    const std::vector<std::size_t> bounds = graphemeBoundaries(text);
    check(bounds.front() == 0 && bounds.back() == text.size());
    check(std::adjacent_find(bounds.begin(), bounds.end(), std::greater_equal<>()) == bounds.end() || text.empty());
    std::vector<char> breaks;
    engine::text::lineBreaksAfter(text, breaks);
    check(breaks.size() == text.size());
    if (!breaks.empty()) check(!breaks.back());
    for (std::size_t i = 0; i + 1 < breaks.size(); ++i)
        if (breaks[i]) check(isBoundary(bounds, i + 1));
    for (std::size_t units : {std::size_t{0}, std::size_t{1}, std::size_t{5}, std::size_t{20}}) {
        const std::size_t cut = engine::text::prefixWithinUtf16Units(text, units);
        check(isBoundary(bounds, cut));
        check(engine::text::utf16Length(text.substr(0, cut)) <= units);
    }
    check(isBoundary(bounds, engine::text::lastGraphemeStart(text)));
}

void checkLayout(engine::text::FontLibrary& fonts, std::string_view text, FuzzedDataProvider& choices) {
    engine::text::TextSettings settings;
    settings.fontSize = static_cast<float>(choices.ConsumeIntegralInRange<int>(1, 120));
    settings.lineSpacing = choices.ConsumeBool() ? 1.0f : 1.5f;
    settings.bold = choices.ConsumeBool();
    settings.horizontalOverflow =
        choices.ConsumeBool() ? engine::text::Overflow::Wrap : engine::text::Overflow::Overflow;
    settings.verticalOverflow = true;
    settings.richText = false;  // the lines' offsets are then offsets into the bytes themselves
    const auto width = static_cast<float>(choices.ConsumeIntegralInRange<int>(0, 1200));
    engine::text::TextLayout laid;
    fonts.layout(text, settings, width, 1e9f, laid);
    const std::vector<std::size_t> bounds = graphemeBoundaries(text);
    for (std::size_t l = 0; l < laid.lines.size(); ++l) {
        check(isBoundary(bounds, laid.lines[l].textBegin));
        if (l > 0) check(laid.lines[l - 1].textBegin <= laid.lines[l].textBegin);
    }
    check(fonts.preferredHeight(text, settings, width) == laid.contentHeight);
    check(fonts.preferredWidth(text, settings) >= 0);

    // The same text as markup, with best fit in a small box: only that it holds up.
    settings.richText = true;
    settings.bestFit = choices.ConsumeBool();
    settings.bestFitMinSize = 8;
    settings.bestFitMaxSize = 60;
    settings.verticalOverflow = false;
    fonts.layout(text, settings, width, static_cast<float>(choices.ConsumeIntegralInRange<int>(0, 400)), laid);
}

void checkField(World& w, std::string_view data, FuzzedDataProvider& choices) {
    engine::ui::InputField& field = *w.field;
    field.deactivateInputField();
    field.setCharacterLimit(choices.ConsumeBool() ? 0 : choices.ConsumeIntegralInRange<int>(1, 24));
    field.setText(std::string(data.substr(0, choices.ConsumeIntegralInRange<std::size_t>(0, data.size()))));
    field.activateInputField();
    for (int step = 0; step < 24 && choices.remaining_bytes() > 0; ++step) {
        const std::string before = field.text();
        const std::size_t caret = field.caretPosition();
        const int limit = field.characterLimit();
        std::string typed, composition;
        std::vector<engine::Key> keys;
        switch (choices.ConsumeIntegralInRange<int>(0, 7)) {
            case 0: typed = choices.ConsumeRandomLengthString(16); break;
            case 1: composition = choices.ConsumeRandomLengthString(8); break;
            case 2: keys.push_back(engine::Key::Backspace); break;
            case 3: keys.push_back(engine::Key::Delete); break;
            case 4: keys.push_back(engine::Key::Left); break;
            case 5: keys.push_back(engine::Key::Right); break;
            case 6: keys.push_back(choices.ConsumeBool() ? engine::Key::Home : engine::Key::End); break;
            default: field.setCaretPosition(choices.ConsumeIntegralInRange<std::size_t>(0, before.size() + 2)); break;
        }
        w.backend->setComposition(composition);
        w.backend->queueText(typed);
        for (engine::Key key : keys) w.backend->queueKey(key);
        w.engine->runFrame();

        const std::string& now = field.text();
        const std::vector<std::size_t> bounds = graphemeBoundaries(now);
        check(field.caretPosition() <= now.size() && isBoundary(bounds, field.caretPosition()));
        if (limit > 0) check(engine::text::utf16Length(now) <= static_cast<std::size_t>(limit));
        if (!typed.empty() && limit == 0) check(now == before.substr(0, caret) + typed + before.substr(caret));
        if (!keys.empty() && (keys[0] == engine::Key::Backspace || keys[0] == engine::Key::Delete)) {
            const std::vector<std::size_t> old = graphemeBoundaries(before);
            const auto at = std::lower_bound(old.begin(), old.end(), caret);
            if (keys[0] == engine::Key::Backspace && caret > 0)
                check(now == before.substr(0, *(at - 1)) + before.substr(caret));
            else if (keys[0] == engine::Key::Delete && caret < before.size())
                check(now == before.substr(0, caret) + before.substr(*(at + 1)));
            else
                check(now == before);
        }
        const std::size_t place = field.caretPosition();
        check(field.textComponent()->text() == now.substr(0, place) + composition + now.substr(place));
    }
    w.backend->setComposition("");
    w.engine->runFrame();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    World& w = world();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    checkBoundaries(text);
    FuzzedDataProvider choices(data, size);
    checkLayout(*w.fonts, text, choices);
    checkField(w, text, choices);
    return 0;
}
