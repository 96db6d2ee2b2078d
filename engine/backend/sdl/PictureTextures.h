// Textures for the pictures of the draw list, made on first use and kept while the picture is
// drawn. A picture is known by its address; one edited in place (the cropper writes into one)
// shows a new generation, and a new picture at a reused address a new pixel store or size, so
// either is uploaded again.
//
// A texture is made at the size the picture is drawn when that is smaller than the picture, so
// the renderer copies texels instead of scaling them on every frame; a picture that keeps being
// drawn at another size for a while is uploaded again at that size, while one drawn at a
// changing size (a tween) keeps its texture and is scaled. Once uploaded, a deferred picture's
// decoded pixels are let go: the texture is all the renderer needs.
#pragma once

#include <cstdint>
#include <unordered_map>

#include <SDL_render.h>

namespace engine {
class Picture;
}

namespace engine::sdl {

struct PictureTexture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;  // of the texture, which may be smaller than the picture
    bool opaque = false;        // every texel opaque: drawn without blending
    explicit operator bool() const { return texture != nullptr; }
};

class PictureTextures {
public:
    explicit PictureTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~PictureTextures();
    PictureTextures(const PictureTextures&) = delete;
    PictureTextures& operator=(const PictureTextures&) = delete;

    // The texture showing `picture`, drawn `drawnWidth` x `drawnHeight` pixels (0: at its own
    // size), uploaded now if it is new or changed; empty for an empty picture or when the
    // renderer cannot make one (logged once per picture).
    PictureTexture textureFor(const Picture& picture, int drawnWidth = 0, int drawnHeight = 0);

    // Forgets the picture's texture (its owner is about to free it).
    void invalidate(const Picture& picture);
    // Drops textures not asked for during the last `frames` calls of endFrame.
    void endFrame(std::uint64_t keepFrames = 300);
    // Drops everything (the renderer lost its textures).
    void clear();

    std::size_t size() const { return entries_.size(); }
    std::uint64_t uploads() const { return uploads_; }

    // Draws at one new size in a row before the texture is made again at that size.
    static constexpr int kRefitAfterDraws = 30;

private:
    struct Entry {
        PictureTexture shown;
        const void* storage = nullptr;
        int pictureWidth = 0, pictureHeight = 0;
        std::uint64_t generation = 0;
        std::uint64_t lastUsed = 0;
        int pendingWidth = 0, pendingHeight = 0, pendingDraws = 0;
        bool failed = false;
    };

    bool upload(const Picture& picture, Entry& entry, int width, int height);

    SDL_Renderer* renderer_;
    std::unordered_map<const Picture*, Entry> entries_;
    std::uint64_t frame_ = 0;
    std::uint64_t uploads_ = 0;
};

}  // namespace engine::sdl
