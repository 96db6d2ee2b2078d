/*
 * Caches one texture per picture address and re-uploads pixels only when the buffer, size or
 * generation differs from what the entry recorded. textureFor() stamps the entry with the current
 * frame number, and endFrame() advances that number and destroys textures left unused too long.
 * The cache owns its textures, so each path that removes an entry destroys its texture first.
 */
#include "engine/backend/sdl/PictureTextures.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/media/Picture.h"

namespace engine::sdl {

PictureTextures::~PictureTextures() { clear(); }

void PictureTextures::clear() {
    for (auto& [_, entry] : entries_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    entries_.clear();
}

void PictureTextures::invalidate(const Picture& picture) {
    if (auto it = entries_.find(&picture); it != entries_.end()) {
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        entries_.erase(it);
    }
}

SDL_Texture* PictureTextures::textureFor(const Picture& picture) {
    if (picture.empty()) return nullptr;
    Entry& entry = entries_[&picture];
    entry.lastUsed = frame_;
    const void* pixels = picture.bytes().data();
    const std::uint64_t generation = picture.generation();
    const bool same = entry.pixels == pixels && entry.width == picture.width() && entry.height == picture.height() &&
                      entry.generation == generation;
    // A failed creation is remembered too: the same unchanged picture returns null at once instead
    // of retrying and logging on every draw. A changed buffer, size or generation clears the mark
    // and tries again.
    if (same && (entry.texture || entry.failed)) return entry.texture;

    entry.pixels = pixels;
    entry.width = picture.width();
    entry.height = picture.height();
    entry.generation = generation;
    entry.failed = false;
    // A texture of the right size is kept and only its contents are replaced, so a picture edited
    // in place costs an upload but no new texture.
    if (entry.texture) {
        int w = 0, h = 0;
        SDL_QueryTexture(entry.texture, nullptr, nullptr, &w, &h);
        if (w != picture.width() || h != picture.height()) {
            SDL_DestroyTexture(entry.texture);
            entry.texture = nullptr;
        }
    }
    if (!entry.texture) {
        // The renderers' own order (ARGB8888) rather than the picture's: the software renderer
        // then blends without converting every pixel of every draw.
        entry.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                          picture.width(), picture.height());
        if (!entry.texture) {
            entry.failed = true;
            Log::warning("picture texture " + std::to_string(picture.width()) + "x" +
                         std::to_string(picture.height()) + " could not be made: " + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        // Pictures are scaled to the screen; nearest sampling would shimmer on photos.
        SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    }
    // The scratch buffer is shared by all uploads and holds packed ARGB words, so the loop below
    // can read alpha as the top byte.
    converted_.resize(std::size_t(picture.width()) * picture.height());
    SDL_ConvertPixels(picture.width(), picture.height(), SDL_PIXELFORMAT_RGBA32, pixels, picture.width() * 4,
                      SDL_PIXELFORMAT_ARGB8888, converted_.data(), picture.width() * 4);
    SDL_UpdateTexture(entry.texture, nullptr, converted_.data(), picture.width() * 4);
    entry.opaque = true;
    for (std::uint32_t argb : converted_)
        if ((argb >> 24) != 0xFF) {
            entry.opaque = false;
            break;
        }
    ++uploads_;
    return entry.texture;
}

// A picture with no entry answers false, so ask after textureFor() has handled it.
bool PictureTextures::opaque(const Picture& picture) const {
    auto it = entries_.find(&picture);
    return it != entries_.end() && it->second.opaque;
}

void PictureTextures::endFrame(std::uint64_t keepFrames) {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // With keepFrames 300, a picture last drawn at frame 10 survives while frame_ is at most
        // 310 and goes when it reaches 311.
        if (frame_ - it->second.lastUsed > keepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine::sdl
