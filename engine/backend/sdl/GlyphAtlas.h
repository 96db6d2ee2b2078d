// Rasterised glyphs kept in a few large textures, keyed by (glyph, bold, pixel size, colour).
// Each entry holds the glyph already in its colour, alpha = coverage x colour alpha: SDL's
// software renderer blends a plain texture about ten times faster than one drawn with colour
// modulation, and an app's texts use few colours. Coverage is kept apart per (glyph, bold,
// size), so a new colour costs no new rasterisation. Pages fill row by row; when all are full
// they are emptied and refilled by what is still drawn.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include <SDL_render.h>

namespace engine::sdl {

// A glyph's 8-bit coverage at one pixel size; `left`/`top` place it from the pen position on
// the baseline (`top` rows lie above the baseline).
struct GlyphImage {
    int width = 0, height = 0, left = 0, top = 0;
    std::vector<std::uint8_t> alpha;
};

class GlyphAtlas {
public:
    // Fills `out` for a glyph of the regular (or bold) face at a pixel size; the backend wires
    // this to the font library.
    using Rasterizer = std::function<void(std::uint32_t glyph, bool bold, int pixelSize, GlyphImage& out)>;

    struct Slot {
        SDL_Texture* texture = nullptr;  // null: the glyph draws nothing (blank or failed)
        SDL_Rect source{};
        int left = 0, top = 0;
    };

    // Pages of a megabyte, as many as four of 1024 x 1024 held: a screen's texts mostly fit the first
    // one, so the window does not hold four megabytes of texels for a few lines.
    GlyphAtlas(SDL_Renderer* renderer, Rasterizer rasterizer, int pageSize = 512, int maxPages = 16);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // `color` is straight RGBA8.
    const Slot& glyph(std::uint32_t glyph, bool bold, int pixelSize, SDL_Color color);

    // Glyphs made from here on come from `rasterizer`; those made already stay.
    void setRasterizer(Rasterizer rasterizer) { rasterizer_ = std::move(rasterizer); }
    bool hasRasterizer() const { return bool(rasterizer_); }

    // Drops every page (the renderer lost its textures).
    void clear();

    std::size_t glyphCount() const { return slots_.size(); }
    std::size_t pageCount() const { return pages_.size(); }
    std::uint64_t rasterizations() const { return rasterizations_; }

private:
    struct Page {
        SDL_Texture* texture = nullptr;
        int shelfY = 0, shelfHeight = 0, cursorX = 0;
    };

    bool place(int width, int height, Page*& page, SDL_Point& at);
    Page* addPage();

    SDL_Renderer* renderer_;
    Rasterizer rasterizer_;
    int pageSize_;
    int maxPages_;
    std::vector<Page> pages_;
    struct Key {
        std::uint64_t glyph;  // glyph, size and weight
        std::uint32_t color;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<std::uint64_t>()(k.glyph * 0x9E3779B97F4A7C15ull ^ k.color);
        }
    };
    const GlyphImage& coverage(std::uint64_t glyphKey, std::uint32_t glyph, bool bold, int pixelSize);

    std::unordered_map<Key, Slot, KeyHash> slots_;
    std::unordered_map<std::uint64_t, GlyphImage> coverage_;
    std::vector<std::uint32_t> upload_;
    std::uint64_t rasterizations_ = 0;
};

}  // namespace engine::sdl
