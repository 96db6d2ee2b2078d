// The app's fonts (a regular and a bold face) and everything measured or drawn with them: rich-text
// parsing, shaping, wrapping, alignment, best fit, preferred sizes and glyph bitmaps. Both backends
// measure through this one class, so sizes agree between a headless run and a window.
// Not thread-safe except rasterize(): use it from the main thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/text/LineBreaker.h"
#include "engine/text/RichText.h"
#include "engine/text/ShapeCache.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextSettings.h"

struct FT_LibraryRec_;

namespace engine::text {

class FontFace;

struct FontMetrics {
    float ascent = 0;      // above the baseline
    float descent = 0;     // below the baseline, positive
    float lineHeight = 0;  // ascent + descent + line gap, before any line spacing
};

class FontLibrary {
public:
    // Null (and an error line in the log) when a file is missing, unreadable or lacks the face.
    static std::unique_ptr<FontLibrary> open(const std::filesystem::path& regular, const std::filesystem::path& bold,
                                             int faceIndex = 1);
    // Debian's Noto Sans CJK files; face 1 of them is the Korean-first variant.
    static std::filesystem::path defaultRegularPath();
    static std::filesystem::path defaultBoldPath();

    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Lays the text out in a rectangle of the given size; reuses `out`'s storage.
    void layout(std::string_view utf8, const TextSettings& settings, float rectWidth, float rectHeight,
                TextLayout& out);
    // Widest line at settings.fontSize, one line per hard line break, no wrapping.
    float preferredWidth(std::string_view utf8, const TextSettings& settings);
    // How far the pen moves over the text's last hard line, set on one line at settings.fontSize,
    // spaces included: where a caret after it stands.
    float advance(std::string_view utf8, const TextSettings& settings);
    // Height of the text wrapped at `width` (unless horizontal overflow is on) at settings.fontSize.
    float preferredHeight(std::string_view utf8, const TextSettings& settings, float width);

    bool hasGlyph(char32_t codepoint, bool bold = false) const;
    // Visible code points (markup removed, line breaks and tabs ignored) that either face lacks,
    // each once, in order of appearance.
    std::vector<char32_t> missingGlyphs(std::string_view utf8) const;

    struct GlyphBitmap {
        int width = 0, height = 0;
        int left = 0;                     // from the pen origin to the bitmap's left column, pixels
        int top = 0;                      // from the baseline up to the bitmap's top row, pixels
        std::vector<std::uint8_t> alpha;  // width * height coverage, rows top to bottom
    };
    // 8-bit coverage of a glyph from a layout at a pixel size; callers cache the result.
    GlyphBitmap rasterize(std::uint32_t glyphIndex, bool bold, float pixelSize) const;

    FontMetrics metrics(float fontSize, bool bold = false) const;
    std::string familyName(bool bold = false) const;
    std::string styleName(bool bold = false) const;

    // Shape cache figures, for benchmarks and tests of the cache.
    std::size_t cachedShapeCount() const { return cache_.size(); }
    std::size_t shapeMisses() const { return cache_.misses(); }
    void clearShapeCache() { cache_.clear(); }

private:
    FontLibrary() = default;

    // Parses, shapes and splits the text into clusters and hard lines (the size-independent part).
    void prepare(std::string_view utf8, const TextSettings& settings);
    void appendPiece(std::uint32_t begin, std::uint32_t end, std::uint16_t run, bool bold, bool space);
    const FontFace& face(bool bold) const { return bold ? *bold_ : *regular_; }
    // Height in canvas units of `lines` lines at `size`.
    float heightOf(std::size_t lines, float size, float lineSpacing) const;

    struct FreeTypeLibrary {
        FT_LibraryRec_* handle = nullptr;
        ~FreeTypeLibrary();
    };
    FreeTypeLibrary freetype_;  // declared first: outlives the faces
    std::unique_ptr<FontFace> regular_;
    std::unique_ptr<FontFace> bold_;
    ShapeCache cache_;
    mutable std::mutex rasterMutex_;

    // Scratch reused by every call so that a warm layout allocates nothing.
    RichText rich_;
    std::vector<LayoutCluster> clusters_;
    std::vector<HardLine> hardLines_;
    // Per byte of rich_.visible: whether a line may break after it, and whether a user-perceived
    // character (grapheme cluster) begins at it. Kept per text, as shapes are: screens lay the
    // same texts out again and again (measuring, then placing).
    struct Boundaries {
        std::vector<char> breaksAfter;
        std::vector<char> graphemeStart;
    };
    const Boundaries* boundaries_ = nullptr;
    std::unordered_map<std::string, Boundaries> breakCache_;
    std::vector<BrokenLine> lines_;
};

}  // namespace engine::text
