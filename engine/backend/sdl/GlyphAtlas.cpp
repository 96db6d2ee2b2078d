#include "engine/backend/sdl/GlyphAtlas.h"

#include <cstring>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine::sdl {
namespace {

// A pixel gap around each glyph keeps scaled or filtered neighbours from bleeding in.
constexpr int kPadding = 1;

std::uint64_t keyOf(std::uint32_t glyph, bool bold, int pixelSize) {
    return (std::uint64_t(glyph) << 32) | (std::uint64_t(std::clamp(pixelSize, 0, 0x7fff)) << 1) | (bold ? 1 : 0);
}

}  // namespace

GlyphAtlas::GlyphAtlas(SDL_Renderer* renderer, Rasterizer rasterizer, int pageSize, int maxPages)
    : renderer_(renderer), rasterizer_(std::move(rasterizer)), pageSize_(pageSize), maxPages_(std::max(maxPages, 1)) {}

GlyphAtlas::~GlyphAtlas() { clear(); }

void GlyphAtlas::clear() {
    for (Page& page : pages_)
        if (page.texture) SDL_DestroyTexture(page.texture);
    pages_.clear();
    slots_.clear();
}

GlyphAtlas::Page* GlyphAtlas::addPage() {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, pageSize_, pageSize_);
    if (!texture) {
        Log::warning(std::string("glyph atlas page could not be made: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // A new texture's pixels are undefined on GPU renderers; the padding between glyphs must be
    // transparent. Cleared in place rather than from a page-sized buffer of zeros (4 MB at the
    // peak of the first frame).
    void* texels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &texels, &pitch) == 0) {
        std::memset(texels, 0, std::size_t(pitch) * std::size_t(pageSize_));
        SDL_UnlockTexture(texture);
    }
    pages_.push_back(Page{texture});
    return &pages_.back();
}

bool GlyphAtlas::place(int width, int height, Page*& page, SDL_Point& at) {
    if (width > pageSize_ || height > pageSize_) return false;
    auto fits = [&](Page& p) {
        if (p.cursorX + width > pageSize_) {  // next shelf
            p.shelfY += p.shelfHeight;
            p.shelfHeight = 0;
            p.cursorX = 0;
        }
        if (p.shelfY + height > pageSize_) return false;
        at = {p.cursorX, p.shelfY};
        p.cursorX += width;
        p.shelfHeight = std::max(p.shelfHeight, height);
        return true;
    };
    if (!pages_.empty() && fits(pages_.back())) {
        page = &pages_.back();
        return true;
    }
    if (int(pages_.size()) >= maxPages_) {
        // Every page is full: start again. Glyphs still on screen come back on their next use;
        // draws already queued are flushed by SDL before a texture they use is changed.
        clear();
    }
    page = addPage();
    return page && fits(*page);
}

const GlyphImage& GlyphAtlas::coverage(std::uint64_t glyphKey, std::uint32_t glyph, bool bold, int pixelSize) {
    if (auto it = coverage_.find(glyphKey); it != coverage_.end()) return it->second;
    // Bounded like the pages: a long session with many sizes must not grow without end.
    if (coverage_.size() > 8192) coverage_.clear();
    GlyphImage& image = coverage_[glyphKey];
    if (pixelSize > 0 && rasterizer_) {
        rasterizer_(glyph, bold, pixelSize, image);
        ++rasterizations_;
    }
    if (image.width <= 0 || image.height <= 0 ||
        image.alpha.size() < std::size_t(image.width) * std::size_t(image.height))
        image.width = image.height = 0;
    return image;
}

const GlyphAtlas::Slot& GlyphAtlas::glyph(std::uint32_t glyph, bool bold, int pixelSize, SDL_Color color) {
    const std::uint64_t glyphKey = keyOf(glyph, bold, pixelSize);
    const std::uint32_t rgba =
        (std::uint32_t(color.r) << 24) | (std::uint32_t(color.g) << 16) | (std::uint32_t(color.b) << 8) | color.a;
    const Key key{glyphKey, rgba};
    if (auto it = slots_.find(key); it != slots_.end()) return it->second;

    const GlyphImage& image = coverage(glyphKey, glyph, bold, pixelSize);
    Slot slot;
    slot.left = image.left;
    slot.top = image.top;
    Page* page = nullptr;
    SDL_Point at{};
    if (image.width > 0 && place(image.width + 2 * kPadding, image.height + 2 * kPadding, page, at)) {
        upload_.resize(std::size_t(image.width) * image.height);
        const std::uint32_t rgb = (std::uint32_t(color.r) << 16) | (std::uint32_t(color.g) << 8) | color.b;
        for (std::size_t i = 0; i < upload_.size(); ++i)
            upload_[i] = (((std::uint32_t(image.alpha[i]) * color.a + 127) / 255) << 24) | rgb;
        slot.texture = page->texture;
        slot.source = {at.x + kPadding, at.y + kPadding, image.width, image.height};
        SDL_UpdateTexture(page->texture, &slot.source, upload_.data(), image.width * 4);
    }
    // A page reset inside place() emptied the map, so insert after placing.
    return slots_.emplace(key, slot).first->second;
}

}  // namespace engine::sdl
