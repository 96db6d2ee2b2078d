// Pictures drawn in one dark ink (line icons) as white silhouettes with their own alpha, so that
// a dark theme can draw them in a light colour through the tint: a tint can only darken what a
// picture holds. Pictures with any light or coloured pixel are left alone. Known by address,
// checked against the picture's storage, size and generation like the textures.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/media/Picture.h"

namespace engine::sdl {

class InkSilhouettes {
public:
    // The white silhouette of `picture`, or null when it is not ink alone.
    const Picture* silhouetteOf(const Picture& picture);
    // Whether the pixels (RGBA8) are ink alone: every visible pixel dark and grey.
    static bool isInk(std::span<const std::uint8_t> rgba);

private:
    struct Entry {
        const void* storage = nullptr;
        int width = 0, height = 0;
        std::uint64_t generation = 0;
        std::unique_ptr<Picture> white;  // null: not ink
    };
    std::unordered_map<const Picture*, Entry> entries_;
};

}  // namespace engine::sdl
