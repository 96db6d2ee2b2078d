#include "engine/backend/sdl/PictureTextures.h"

#include <algorithm>
#include <string>

#include "engine/backend/sdl/PixelUpload.h"
#include "engine/core/Log.h"
#include "engine/media/Picture.h"

namespace engine::sdl {

PictureTextures::~PictureTextures() { clear(); }

void PictureTextures::clear() {
    for (auto& [_, entry] : entries_)
        if (entry.shown.texture) SDL_DestroyTexture(entry.shown.texture);
    entries_.clear();
}

void PictureTextures::invalidate(const Picture& picture) {
    if (auto it = entries_.find(&picture); it != entries_.end()) {
        if (it->second.shown.texture) SDL_DestroyTexture(it->second.shown.texture);
        entries_.erase(it);
    }
}

bool PictureTextures::upload(const Picture& picture, Entry& entry, int width, int height) {
    if (entry.shown.texture && (entry.shown.width != width || entry.shown.height != height)) {
        SDL_DestroyTexture(entry.shown.texture);
        entry.shown = {};
    }
    if (!entry.shown.texture) {
        // The renderers' own order (ARGB8888) rather than the picture's: the software renderer
        // then blends without converting every pixel of every draw. Streaming, so the pixels are
        // converted straight into the texture's memory.
        entry.shown.texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
        if (!entry.shown.texture) {
            entry.failed = true;
            Log::warning("picture texture " + std::to_string(width) + "x" + std::to_string(height) +
                         " could not be made: " + SDL_GetError());
            return false;
        }
        entry.shown.width = width;
        entry.shown.height = height;
        // Pictures drawn at another size than their texture would shimmer with nearest sampling.
        SDL_SetTextureScaleMode(entry.shown.texture, SDL_ScaleModeLinear);
    }
    void* texels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(entry.shown.texture, nullptr, &texels, &pitch) != 0) {
        entry.failed = true;
        Log::warning(std::string("picture texture could not be written: ") + SDL_GetError());
        return false;
    }
    auto* target = static_cast<std::uint8_t*>(texels);
    // A picture not yet decoded and drawn at its size is decoded straight into the texture: no
    // buffer of its size is made, filled and freed on the way.
    const UploadResult result =
        width == picture.width() && height == picture.height() && picture.decodeInto(target, std::size_t(pitch))
            ? convertInPlace(target, pitch, width, height)
            : uploadPixels(picture.bytes(), picture.width(), picture.height(), target, pitch, width, height);
    SDL_UnlockTexture(entry.shown.texture);
    entry.shown.opaque = result.opaque;
    SDL_SetTextureBlendMode(entry.shown.texture, result.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    ++uploads_;
    // The file can give the pixels again should they be needed; the texture holds them now.
    picture.releaseDecodedPixels();
    return true;
}

PictureTexture PictureTextures::textureFor(const Picture& picture, int drawnWidth, int drawnHeight) {
    if (picture.empty()) return {};
    // Never larger than the picture: scaling up at upload would only cost memory.
    const int wantW = drawnWidth > 0 ? std::min(drawnWidth, picture.width()) : picture.width();
    const int wantH = drawnHeight > 0 ? std::min(drawnHeight, picture.height()) : picture.height();

    Entry& entry = entries_[&picture];
    entry.lastUsed = frame_;
    const bool same = entry.storage == picture.storageIdentity() && entry.pictureWidth == picture.width() &&
                      entry.pictureHeight == picture.height() && entry.generation == picture.generation();
    if (same && entry.failed) return {};
    if (same && entry.shown.texture) {
        if (wantW == entry.shown.width && wantH == entry.shown.height) {
            entry.pendingDraws = 0;
            return entry.shown;
        }
        // Drawn at another size: only a size that holds for a while earns a new upload.
        if (wantW == entry.pendingWidth && wantH == entry.pendingHeight) {
            if (++entry.pendingDraws < kRefitAfterDraws) return entry.shown;
        } else {
            entry.pendingWidth = wantW;
            entry.pendingHeight = wantH;
            entry.pendingDraws = 1;
            return entry.shown;
        }
    }
    entry.storage = picture.storageIdentity();
    entry.pictureWidth = picture.width();
    entry.pictureHeight = picture.height();
    entry.generation = picture.generation();
    entry.failed = false;
    entry.pendingDraws = 0;
    if (!upload(picture, entry, wantW, wantH)) return {};
    return entry.shown;
}

void PictureTextures::endFrame(std::uint64_t keepFrames) {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > keepFrames) {
            if (it->second.shown.texture) SDL_DestroyTexture(it->second.shown.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::sdl
