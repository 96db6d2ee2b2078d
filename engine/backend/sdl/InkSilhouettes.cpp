/*
 * Finds pictures made only of dark, greyish pixels and builds a white copy of each that keeps its
 * alpha. The result, including a refusal, is cached per picture and worked out again once the
 * picture's storage, size or generation differs.
 */
#include "engine/backend/sdl/InkSilhouettes.h"

#include <algorithm>
#include <vector>

namespace engine::sdl {

bool InkSilhouettes::isInk(std::span<const std::uint8_t> rgba) {
    bool any = false;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        // Nearly transparent pixels have no say, so a picture made only of them is not ink.
        if (rgba[i + 3] < 16) continue;
        const int r = rgba[i], g = rgba[i + 1], b = rgba[i + 2];
        // For #1B2430, high is 48 and low 27: a spread of 21, within both limits.
        const int high = std::max({r, g, b}), low = std::min({r, g, b});
        // Dark and without colour: the ink of the line icons (#1B2430) and its anti-aliased edges.
        if (high > 96 || high - low > 40) return false;
        any = true;
    }
    return any;
}

const Picture* InkSilhouettes::silhouetteOf(const Picture& picture) {
    if (picture.empty()) return nullptr;
    Entry& entry = entries_[&picture];
    if (entry.storage == picture.storageIdentity() && entry.width == picture.width() &&
        entry.height == picture.height() && entry.generation == picture.generation())
        return entry.white.get();
    entry.storage = picture.storageIdentity();
    entry.width = picture.width();
    entry.height = picture.height();
    entry.generation = picture.generation();
    // Reset before the ink test, or a picture that stopped being ink would keep its old
    // silhouette.
    entry.white.reset();
    const std::span<const std::uint8_t> rgba = picture.bytes();
    if (!isInk(rgba)) return nullptr;
    std::vector<std::uint8_t> white(rgba.begin(), rgba.end());
    for (std::size_t i = 0; i + 3 < white.size(); i += 4) white[i] = white[i + 1] = white[i + 2] = 255;
    entry.white = std::make_unique<Picture>(picture.width(), picture.height(), std::move(white));
    entry.white->setUnitsPerPixel(picture.unitsPerPixel());
    return entry.white.get();
}

}  // namespace engine::sdl
