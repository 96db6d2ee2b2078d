// Textures for the pictures of the draw list, made on first use and kept while the picture is
// drawn. A picture is known by its address; one edited in place (the cropper writes into one)
// shows a new generation, and a new picture at a reused address a new pixel buffer or size, so
// either is uploaded again.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <SDL_render.h>

namespace engine {
class Picture;
}

namespace engine::sdl {

class PictureTextures {
public:
    explicit PictureTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~PictureTextures();
    PictureTextures(const PictureTextures&) = delete;
    PictureTextures& operator=(const PictureTextures&) = delete;

    // The texture showing `picture`, uploaded now if it is new or changed; null for an empty
    // picture or when the renderer cannot make one (logged once per picture).
    SDL_Texture* textureFor(const Picture& picture);
    // Every pixel of the picture behind `textureFor`'s last answer for it is fully opaque.
    bool opaque(const Picture& picture) const;

    // Forgets the picture's texture (its owner is about to free it).
    void invalidate(const Picture& picture);
    // Drops textures not asked for during the last `frames` calls of endFrame.
    void endFrame(std::uint64_t keepFrames = 300);
    // Drops everything (the renderer lost its textures).
    void clear();

    std::size_t size() const { return entries_.size(); }
    std::uint64_t uploads() const { return uploads_; }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        const void* pixels = nullptr;
        int width = 0, height = 0;
        std::uint64_t generation = 0;
        std::uint64_t lastUsed = 0;
        bool failed = false;
        bool opaque = false;
    };

    SDL_Renderer* renderer_;
    std::unordered_map<const Picture*, Entry> entries_;
    std::vector<std::uint32_t> converted_;
    std::uint64_t frame_ = 0;
    std::uint64_t uploads_ = 0;
};

} // namespace engine::sdl
