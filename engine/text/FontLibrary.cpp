/*
 * Lays out and measures styled text in a regular and a bold face, and draws single glyphs. prepare
 * parses the markup, shapes each run piece by piece through the word cache and leaves clusters in
 * font units, grouped into hard lines; breakLines turns these into lines for a given width, and
 * layout scales and places the glyphs. One prepared text can thus be tried at many sizes. The
 * parsed text, clusters and lines are members rewritten by each layout or measuring call without a
 * lock, so these calls must not overlap; rasterize has its own mutex.
 */
#include "engine/text/FontLibrary.h"

#include "engine/text/TextBoundaries.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/text/FontFace.h"
#include "engine/text/LineBreakRules.h"
#include "engine/text/Utf8.h"

namespace engine::text {
namespace {

// Canvas units; a text that fits to within this is taken to fit.
constexpr float kFitTolerance = 0.01f;

constexpr double kNoWrap = std::numeric_limits<double>::infinity();

float alignFactor(HorizontalAlign a) {
    switch (a) {
        case HorizontalAlign::Left: return 0;
        case HorizontalAlign::Center: return 0.5f;
        case HorizontalAlign::Right: return 1;
    }
    return 0;
}

float alignFactor(VerticalAlign a) {
    switch (a) {
        case VerticalAlign::Top: return 0;
        case VerticalAlign::Middle: return 0.5f;
        case VerticalAlign::Bottom: return 1;
    }
    return 0;
}

}  // namespace

FontLibrary::FreeTypeLibrary::~FreeTypeLibrary() {
    if (handle) FT_Done_FreeType(handle);
}

std::unique_ptr<FontLibrary> FontLibrary::open(const std::filesystem::path& regular, const std::filesystem::path& bold,
                                               int faceIndex) {
    std::unique_ptr<FontLibrary> library(new FontLibrary());
    if (FT_Init_FreeType(&library->freetype_.handle) != 0) {
        library->freetype_.handle = nullptr;
        Log::error("text: FreeType could not be initialised");
        return nullptr;
    }
    std::string error;
    library->regular_ = FontFace::open(library->freetype_.handle, regular, faceIndex, error);
    // Skipped when the regular face failed, so that error still holds the first failure's message.
    if (library->regular_) library->bold_ = FontFace::open(library->freetype_.handle, bold, faceIndex, error);
    if (!library->regular_ || !library->bold_) {
        Log::error("text: " + error);
        return nullptr;
    }
    return library;
}

std::filesystem::path FontLibrary::defaultRegularPath() {
    return "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
}

std::filesystem::path FontLibrary::defaultBoldPath() { return "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"; }

FontLibrary::~FontLibrary() = default;

// Shapes bytes begin to end of the visible text as one word and adds its clusters to the current
// hard line, so prepare must have pushed a hard line and set boundaries_ first. The clusters keep
// a pointer to the cached word, not a copy of its glyphs.
void FontLibrary::appendPiece(std::uint32_t begin, std::uint32_t end, std::uint16_t run, bool bold, bool space) {
    const std::string_view text = std::string_view(rich_.visible).substr(begin, end - begin);
    const ShapedWord& word = cache_.get(face(bold), bold, text);
    const auto count = static_cast<std::uint32_t>(word.glyphs.size());
    for (std::uint32_t g = 0; g < count; ++g) {
        const ShapedGlyph& glyph = word.glyphs[g];
        const std::size_t at = begin + glyph.cluster;
        // A cluster is a whole user-perceived character, so that a word split between
        // characters never parts a flag's two letters or an emoji from its skin tone, even where
        // the font has no combined glyph for them.
        const bool starts =
            glyph.clusterStart && at < boundaries_->graphemeStart.size() && boundaries_->graphemeStart[at];
        // Joined to the previous cluster only within the same hard line and word, since a cluster
        // names its glyphs as a range inside a single word.
        if (!starts && !clusters_.empty() && clusters_.size() > hardLines_.back().begin &&
            clusters_.back().word == &word) {
            clusters_.back().glyphCount++;
            clusters_.back().advance += glyph.advance;
            continue;
        }
        LayoutCluster cluster;
        cluster.word = &word;
        cluster.firstGlyph = g;
        cluster.glyphCount = 1;
        cluster.advance = glyph.advance;
        cluster.run = run;
        cluster.space = space;
        cluster.textOffset = static_cast<std::uint32_t>(at);
        // The break opportunities of the whole visible text, so that the rules see across
        // spaces, styled runs and pieces alike.
        const std::vector<char>& breaksAfter = boundaries_->breaksAfter;
        // A break after byte at - 1 is a break before this cluster: in "ab cd" the c is at 3 and
        // looks at byte 2, the space. A space itself is never marked.
        cluster.breakBefore = !space && at > 0 && at <= breaksAfter.size() && breaksAfter[at - 1];
        clusters_.push_back(cluster);
    }
}

void FontLibrary::prepare(std::string_view utf8, const TextSettings& settings) {
    // Trimmed before any piece is shaped, because the clusters built below point into the cache.
    cache_.trim();
    rich_.parse(utf8, settings.richText);
    clusters_.clear();
    hardLines_.clear();
    if (rich_.visible.empty()) return;
    auto cached = breakCache_.find(rich_.visible);
    if (cached == breakCache_.end()) {
        // A bound like the shape cache's: a screen's texts stay, a long session does not grow.
        if (breakCache_.size() >= 4096) breakCache_.clear();
        cached = breakCache_.emplace(rich_.visible, Boundaries{}).first;
        Boundaries& found = cached->second;
        lineBreaksAfter(rich_.visible, found.breaksAfter);
        found.graphemeStart.assign(rich_.visible.size(), 0);
        for (std::size_t start : graphemeBoundaries(rich_.visible))
            if (start < rich_.visible.size()) found.graphemeStart[start] = 1;
    }
    boundaries_ = &cached->second;
    hardLines_.push_back({0, 0});

    const std::string_view text = rich_.visible;
    for (std::size_t r = 0; r < rich_.runs.size(); ++r) {
        const StyledRun& run = rich_.runs[r];
        const bool bold = settings.bold || run.bold;
        const auto runIndex = static_cast<std::uint16_t>(std::min<std::size_t>(r, 0xFFFF));
        std::uint32_t pieceStart = run.begin;
        bool pieceSpace = false;
        std::size_t pos = run.begin;
        while (pos < run.end) {
            const std::size_t at = pos;
            const char32_t cp = decodeUtf8(text, pos);
            // Both end the current piece and are left out of it, but only a newline starts a line,
            // so a carriage return with a newline counts once. For "a", newline, "bc" the first
            // hard line holds cluster 0 and the second begins at cluster 1, byte 2.
            if (cp == U'\n' || cp == U'\r') {
                if (at > pieceStart)
                    appendPiece(pieceStart, static_cast<std::uint32_t>(at), runIndex, bold, pieceSpace);
                if (cp == U'\n') {
                    hardLines_.back().end = static_cast<std::uint32_t>(clusters_.size());
                    hardLines_.push_back({hardLines_.back().end, 0, static_cast<std::uint32_t>(pos)});
                }
                pieceStart = static_cast<std::uint32_t>(pos);
                continue;
            }
            // A space that carries combining marks is one character with them, shown as a
            // spacing accent: drawn, and no place to wrap (the legacy reading the line-breaking
            // rules allow, and the one grapheme clusters take).
            const std::vector<char>& starts = boundaries_->graphemeStart;
            const bool space = isBreakingSpace(cp) && (pos >= starts.size() || starts[pos]);
            // A piece is all breaking spaces or has none: "ab  cd" gives bytes 0-2, 2-4 and 4-6.
            // Words are thus cached without the spaces around them.
            if (at > pieceStart && space != pieceSpace) {
                appendPiece(pieceStart, static_cast<std::uint32_t>(at), runIndex, bold, pieceSpace);
                pieceStart = static_cast<std::uint32_t>(at);
            }
            if (at == pieceStart) pieceSpace = space;
        }
        if (run.end > pieceStart) appendPiece(pieceStart, run.end, runIndex, bold, pieceSpace);
    }
    hardLines_.back().end = static_cast<std::uint32_t>(clusters_.size());
}

// The first line takes its full height and the others the spaced one: three lines of 20 at spacing
// 1.5 take 20 + 2 * 30 = 80.
float FontLibrary::heightOf(std::size_t lines, float size, float lineSpacing) const {
    if (lines == 0) return 0;
    const FontMetrics m = metrics(size);
    return m.lineHeight + static_cast<float>(lines - 1) * m.lineHeight * lineSpacing;
}

void FontLibrary::layout(std::string_view utf8, const TextSettings& settings, float rectWidth, float rectHeight,
                         TextLayout& out) {
    out.clear();
    prepare(utf8, settings);
    const bool wrap = settings.horizontalOverflow == Overflow::Wrap;
    const double unitsPerEm = regular_->unitsPerEm();
    // The width in font units, so the clusters need no rescaling per size: 200 wide at size 20
    // with 1000 units per em allows 10000.
    auto maxWidthAt = [&](float size) { return wrap ? rectWidth * unitsPerEm / size : kNoWrap; };

    float size = settings.fontSize;
    BreakResult broken;
    if (settings.bestFit) {
        // Only whole sizes are tried: limits of 10.5 and 20.7 give 20 down to 11. With no whole
        // size between the limits, the smallest is used.
        const float largest = std::floor(settings.bestFitMaxSize);
        const float smallest = std::max(1.0f, std::ceil(settings.bestFitMinSize));
        size = std::max(largest, smallest);
        // Leaves its line breaks in broken and lines_, which the placing below uses. Whichever
        // search settles the size, its last call must therefore be for the size that is kept.
        auto fitsAt = [&](float at) {
            broken = breakLines(clusters_, hardLines_, maxWidthAt(at), lines_);
            const float scale = static_cast<float>(at / unitsPerEm);
            return heightOf(lines_.size(), at, settings.lineSpacing) <= rectHeight + kFitTolerance &&
                   !broken.wordBroken && static_cast<float>(broken.widest) * scale <= rectWidth + kFitTolerance;
        };
        bool done = false;
        if (settings.bestFitOneLineFirst) {
            for (float at = size;; at -= 1) {
                if (fitsAt(at) && lines_.size() <= hardLines_.size()) {
                    size = at;
                    done = true;
                    break;
                }
                if (at <= smallest) break;
            }
            // No size keeps to one line: the full size on more lines, when they fit.
            if (!done && fitsAt(size)) done = true;
        }
        // Whole sizes downwards from the largest: the first that fits without splitting a word.
        for (; !done; size -= 1) {
            // The smallest size is kept even when it does not fit, with its breaks already in
            // place.
            if (fitsAt(size) || size <= smallest) break;
        }
    } else if (size > 0) {
        broken = breakLines(clusters_, hardLines_, maxWidthAt(size), lines_);
    } else {
        // With no size there are no lines, and maxWidthAt's division by zero is avoided.
        lines_.clear();
    }

    const FontMetrics m = metrics(size);
    const float scale = static_cast<float>(size / unitsPerEm);
    const float pitch = m.lineHeight * settings.lineSpacing;
    out.fontSizeUsed = size;
    out.ascent = m.ascent;
    out.descent = m.descent;
    out.lineHeight = m.lineHeight;
    out.linePitch = pitch;
    out.wordBroken = broken.wordBroken;

    std::size_t lineCount = lines_.size();
    if (!settings.verticalOverflow) {
        // Only lines that fit whole are kept.
        std::size_t fitting = 0;
        // With line height 20, pitch 30 and a rectangle 75 high, three lines end at 20, 50 and 80:
        // two are kept and truncated is set.
        while (fitting < lineCount && static_cast<float>(fitting) * pitch + m.lineHeight <= rectHeight + kFitTolerance)
            ++fitting;
        out.truncated = fitting < lineCount;
        lineCount = fitting;
    }
    out.lineCount = static_cast<int>(lineCount);
    out.contentHeight = heightOf(lineCount, size, settings.lineSpacing);
    const float top = (rectHeight - out.contentHeight) * alignFactor(settings.vAlign);
    const float hFactor = alignFactor(settings.hAlign);

    out.lines.resize(lineCount);
    for (std::size_t l = 0; l < lineCount; ++l) {
        const BrokenLine& line = lines_[l];
        LineBox& box = out.lines[l];
        box.width = static_cast<float>(line.visibleWidth) * scale;
        box.x = (rectWidth - box.width) * hFactor;
        box.top = top + static_cast<float>(l) * pitch;
        box.baseline = box.top + m.ascent;
        box.firstGlyph = static_cast<std::uint32_t>(out.glyphs.size());
        box.textBegin = line.textBegin;
        out.contentWidth = std::max(out.contentWidth, box.width);

        // Whole font units are summed and scaled once per glyph, so rounding does not build up
        // along a line.
        std::int64_t pen = 0;
        for (std::uint32_t c = line.begin; c < line.end; ++c) {
            const LayoutCluster& cluster = clusters_[c];
            if (cluster.space) {
                pen += cluster.advance;
                continue;
            }
            const StyledRun& run = rich_.runs[cluster.run];
            engine::Color color = settings.color;
            // A run's own colour replaces the text's, but the alphas multiply: 0.5 in both gives
            // 0.25, so fading the text fades coloured runs too.
            if (run.hasColor) color = {run.color.r, run.color.g, run.color.b, run.color.a * settings.color.a};
            const bool bold = settings.bold || run.bold;
            for (std::uint32_t g = 0; g < cluster.glyphCount; ++g) {
                const ShapedGlyph& glyph = cluster.word->glyphs[cluster.firstGlyph + g];
                PlacedGlyph placed;
                placed.glyphIndex = glyph.glyphIndex;
                placed.bold = bold;
                placed.x = box.x + static_cast<float>(pen + glyph.xOffset) * scale;
                // Font offsets count upwards from the baseline while y grows downwards, hence the
                // minus.
                placed.y = box.baseline - static_cast<float>(glyph.yOffset) * scale;
                placed.size = size;
                placed.color = color;
                out.glyphs.push_back(placed);
                pen += glyph.advance;
            }
        }
        box.glyphCount = static_cast<std::uint32_t>(out.glyphs.size()) - box.firstGlyph;
    }
}

float FontLibrary::preferredWidth(std::string_view utf8, const TextSettings& settings) {
    prepare(utf8, settings);
    const BreakResult broken = breakLines(clusters_, hardLines_, kNoWrap, lines_);
    return static_cast<float>(broken.widest) * settings.fontSize / static_cast<float>(regular_->unitsPerEm());
}

// The pen position at the end of the last hard line, trailing spaces included: for a text of two
// lines it measures the second. Empty text gives 0.
float FontLibrary::advance(std::string_view utf8, const TextSettings& settings) {
    prepare(utf8, settings);
    std::int64_t pen = 0;
    if (!hardLines_.empty())
        for (std::uint32_t c = hardLines_.back().begin; c < hardLines_.back().end; ++c) pen += clusters_[c].advance;
    return static_cast<float>(pen) * settings.fontSize / static_cast<float>(regular_->unitsPerEm());
}

// Width matters only when the text wraps; the size is fontSize, also with best fit on. The first
// test rules out zero, which is divided by, and NaN.
float FontLibrary::preferredHeight(std::string_view utf8, const TextSettings& settings, float width) {
    if (!(settings.fontSize > 0)) return 0;
    prepare(utf8, settings);
    const double maxWidth = settings.horizontalOverflow == Overflow::Wrap
                                ? width * static_cast<double>(regular_->unitsPerEm()) / settings.fontSize
                                : kNoWrap;
    breakLines(clusters_, hardLines_, maxWidth, lines_);
    return heightOf(lines_.size(), settings.fontSize, settings.lineSpacing);
}

bool FontLibrary::hasGlyph(char32_t codepoint, bool bold) const { return face(bold).hasGlyph(codepoint); }

// Markup is stripped first, so tags are not examined. A character counts as missing when either
// weight lacks it, and is listed once, in order of first appearance.
std::vector<char32_t> FontLibrary::missingGlyphs(std::string_view utf8) const {
    const std::string visible = stripRichText(utf8);
    std::vector<char32_t> missing;
    std::size_t pos = 0;
    while (pos < visible.size()) {
        const char32_t cp = decodeUtf8(visible, pos);
        if (cp == U'\n' || cp == U'\r' || cp == U'\t') continue;
        if (regular_->hasGlyph(cp) && bold_->hasGlyph(cp)) continue;
        if (std::find(missing.begin(), missing.end(), cp) == missing.end()) missing.push_back(cp);
    }
    return missing;
}

FontLibrary::GlyphBitmap FontLibrary::rasterize(std::uint32_t glyphIndex, bool bold, float pixelSize) const {
    // A face holds one current size and one glyph slot, both changed by FontFace::rasterize;
    // without the lock two threads could read each other's bitmap.
    std::lock_guard lock(rasterMutex_);
    FontFace::Bitmap bitmap = (bold ? bold_ : regular_)->rasterize(glyphIndex, pixelSize);
    return {bitmap.width, bitmap.height, bitmap.left, bitmap.top, std::move(bitmap.alpha)};
}

// At size 20, a face of 1000 units per em with ascender 880, descender 120 and no line gap gives
// 17.6, 2.4 and a line height of 20.
FontMetrics FontLibrary::metrics(float fontSize, bool bold) const {
    const FontFace& f = face(bold);
    const float scale = fontSize / static_cast<float>(f.unitsPerEm());
    FontMetrics m;
    m.ascent = static_cast<float>(f.ascender()) * scale;
    m.descent = static_cast<float>(f.descender()) * scale;
    m.lineHeight = static_cast<float>(f.ascender() + f.descender() + f.lineGap()) * scale;
    return m;
}

std::string FontLibrary::familyName(bool bold) const { return face(bold).familyName(); }
std::string FontLibrary::styleName(bool bold) const { return face(bold).styleName(); }

}  // namespace engine::text
