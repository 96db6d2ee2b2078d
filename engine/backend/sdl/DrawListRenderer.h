// Renders a draw list with an SDL_Renderer into the letterboxed canvas viewport: panels (rounded
// corners smoothed by per-radius corner textures), pictures with uv, tint and fill, text from
// the glyph atlas, and the clip stack of rectangles and oval masks. Under an oval mask every
// shape is drawn as geometry cut to the ellipse, so the mask costs no render target.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <SDL_render.h>

#include "engine/backend/sdl/ConvexPolygon.h"
#include "engine/backend/sdl/GlyphAtlas.h"
#include "engine/backend/sdl/InkSilhouettes.h"
#include "engine/backend/sdl/Letterbox.h"
#include "engine/backend/sdl/PictureTextures.h"
#include "engine/ui/DrawList.h"

namespace engine::sdl {

struct RenderStats {
    int commands = 0;  // commands that drew something
    int culled = 0;    // commands skipped as fully clipped away
    int glyphs = 0;
    int geometryCalls = 0;   // shapes that went through SDL_RenderGeometry
    int imageCopies = 0;     // pictures drawn as a rectangle copy
    int unscaledCopies = 0;  // of those, copies whose texture had the drawn size
};

class DrawListRenderer {
public:
    DrawListRenderer(SDL_Renderer* renderer, GlyphAtlas::Rasterizer rasterizer);
    ~DrawListRenderer();
    DrawListRenderer(const DrawListRenderer&) = delete;
    DrawListRenderer& operator=(const DrawListRenderer&) = delete;

    // Draws the whole frame into the renderer's current target: the canvas fills `viewport`
    // (drawable pixels) at `scale` pixels per canvas unit, first in the list's clear colour, then
    // every command; nothing outside `viewport` is touched. Does not present.
    void render(const DrawList& list, const PixelRect& viewport, float scale);

    // The renderer dropped its textures (device reset): make them again on demand.
    void texturesLost();

    const RenderStats& lastStats() const { return stats_; }
    PictureTextures& pictures() { return pictures_; }
    GlyphAtlas& glyphs() { return glyphs_; }

private:
    struct Clip {
        SDL_Rect rect{};  // drawable pixels, already intersected with the outer clips
        bool masked = false;
        ConvexPolygon mask;  // the oval (cut by any outer oval), when masked
    };

    void drawPanel(const DrawCommand& command, const Rect& area);
    // `known`: the picture's texture for this frame, when already asked for.
    void drawImage(const DrawCommand& command, const Rect& area, const PictureTexture* known = nullptr);
    // The texture of `command` when it copies an opaque picture over all of `viewport`, hiding
    // the clear; none otherwise.
    PictureTexture opaqueCover(const DrawCommand& command, const Rect& area, const SDL_Rect& viewport);
    void drawText(const DrawCommand& command, const Rect& area);
    void pushClip(const Rect& area, bool oval);
    void popClip();
    void applyClip();

    void drawRoundedPanel(const SDL_Rect& area, int radius, SDL_Color color);
    SDL_Texture* cornerTexture(int radius, SDL_Color color);
    // Fills the polygon with `color` (and `texture` if given), cut to the current oval mask.
    void drawPolygon(const ConvexPolygon& polygon, SDL_Texture* texture, SDL_Color color);

    SDL_Renderer* renderer_;
    PictureTextures pictures_;
    InkSilhouettes silhouettes_;
    GlyphAtlas glyphs_;
    std::unordered_map<std::uint64_t, SDL_Texture*> corners_;  // by radius and colour
    std::vector<Clip> clips_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    float scale_ = 1;
    Vector2 origin_{};
    RenderStats stats_;
    bool unbalancedLogged_ = false;
};

// Colour components 0..1 to 8 bits, clamped.
SDL_Color toSdlColor(const Color& color);

}  // namespace engine::sdl
