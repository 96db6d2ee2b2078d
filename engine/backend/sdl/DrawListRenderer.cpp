#include "engine/backend/sdl/DrawListRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/media/Picture.h"
#include "engine/text/TextLayout.h"

namespace engine::sdl {
namespace {

std::uint8_t to8(float v) { return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Edges rounded one by one, so two shapes sharing an edge in canvas units share it in pixels too.
SDL_Rect snap(const Rect& r) {
    // With x 10.4 and width 5.2 the edges 10.4 and 15.6 become 10 and 16, giving width 6; a
    // neighbour starting at 15.6 begins at 16, leaving no gap. Rounding the width by itself would
    // give 5.
    int x0 = int(std::lround(r.x)), y0 = int(std::lround(r.y));
    int x1 = int(std::lround(r.right())), y1 = int(std::lround(r.bottom()));
    return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

bool overlaps(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

// Texels of `uv` in a texture of this size.
SDL_Rect uvToTexels(const Rect& uv, int width, int height) {
    return snap(Rect{uv.x * float(width), uv.y * float(height), uv.width * float(width), uv.height * float(height)});
}

}  // namespace

SDL_Color toSdlColor(const Color& color) { return {to8(color.r), to8(color.g), to8(color.b), to8(color.a)}; }

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, GlyphAtlas::Rasterizer rasterizer)
    : renderer_(renderer), pictures_(renderer), glyphs_(renderer, std::move(rasterizer)) {}

DrawListRenderer::~DrawListRenderer() {
    for (auto& [_, texture] : corners_) SDL_DestroyTexture(texture);
}

void DrawListRenderer::texturesLost() {
    pictures_.clear();
    glyphs_.clear();
    for (auto& [_, texture] : corners_) SDL_DestroyTexture(texture);
    // Emptying the map as well as destroying the textures makes the next lookup miss and build
    // afresh; a kept entry would hand out a destroyed texture.
    corners_.clear();
}

void DrawListRenderer::render(const DrawList& list, const PixelRect& vp, float scale) {
    stats_ = {};
    scale_ = scale;
    origin_ = {float(vp.x), float(vp.y)};

    const SDL_Rect viewport{vp.x, vp.y, vp.width, vp.height};
    SDL_RenderSetClipRect(renderer_, nullptr);
    const auto areaOf = [&](const DrawCommand& command) {
        return Rect{origin_.x + command.rect.x * scale_, origin_.y + command.rect.y * scale_,
                    command.rect.width * scale_, command.rect.height * scale_};
    };
    // Most screens start with an opaque background picture over the whole canvas: filling the
    // canvas first would be a pass over every pixel that nothing shows.
    const PictureTexture cover = list.commands.empty()
                                     ? PictureTexture{}
                                     : opaqueCover(list.commands.front(), areaOf(list.commands.front()), viewport);
    if (!cover) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_Color clear = toSdlColor(list.clearColor);
        SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, 255);
        SDL_RenderFillRect(renderer_, &viewport);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    clips_.clear();
    clips_.push_back(Clip{viewport});
    applyClip();

    for (const DrawCommand& command : list.commands) {
        const Rect area = areaOf(command);
        switch (command.kind) {
            case DrawKind::Panel: drawPanel(command, area); break;
            case DrawKind::Image:
                drawImage(command, area, &command == &list.commands.front() && cover ? &cover : nullptr);
                break;
            case DrawKind::Text: drawText(command, area); break;
            case DrawKind::PushClip: pushClip(area, false); break;
            case DrawKind::PushOvalMask: pushClip(area, true); break;
            case DrawKind::PopClip: popClip(); break;
        }
    }
    if (clips_.size() != 1 && !unbalancedLogged_) {
        unbalancedLogged_ = true;
        Log::error("draw list ends with " + std::to_string(clips_.size() - 1) + " clip(s) still pushed");
    }
    pictures_.endFrame();
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void DrawListRenderer::applyClip() {
    const SDL_Rect& r = clips_.back().rect;
    // SDL takes an empty rectangle as "no clip"; a zero-size clip must still hide everything,
    // which the culling below does, so here it only matters that nothing is widened.
    if (r.w > 0 && r.h > 0) SDL_RenderSetClipRect(renderer_, &r);
}

void DrawListRenderer::pushClip(const Rect& area, bool oval) {
    // Starts as a copy of the current top, so a rectangle pushed inside an oval keeps that oval's
    // mask.
    Clip clip = clips_.back();
    clip.rect = intersect(clip.rect, snap(area));
    if (oval) {
        ConvexPolygon ellipse = ellipsePolygon(area);
        // Cutting one convex shape by another leaves a convex one, so the mask of nested ovals can
        // itself be used for later cuts.
        clip.mask = clip.masked ? clipToConvex(ellipse, clip.mask) : std::move(ellipse);
        clip.masked = true;
        if (clip.mask.empty()) clip.rect.w = clip.rect.h = 0;
    }
    clips_.push_back(std::move(clip));
    applyClip();
}

void DrawListRenderer::popClip() {
    if (clips_.size() <= 1) {
        if (!unbalancedLogged_) {
            unbalancedLogged_ = true;
            Log::error("draw list pops a clip that was never pushed");
        }
        return;
    }
    clips_.pop_back();
    applyClip();
}

void DrawListRenderer::drawPolygon(const ConvexPolygon& shape, SDL_Texture* texture, SDL_Color color) {
    const Clip& clip = clips_.back();
    ConvexPolygon cut;
    const ConvexPolygon* polygon = &shape;
    if (clip.masked) {
        cut = clipToConvex(shape, clip.mask);
        polygon = &cut;
    }
    if (polygon->size() < 3) return;
    vertices_.clear();
    indices_.clear();
    for (const ShapeVertex& v : *polygon)
        vertices_.push_back(SDL_Vertex{{v.position.x, v.position.y}, color, {v.uv.x, v.uv.y}});
    // A fan from vertex 0, which fills the shape correctly because it is convex: five vertices
    // give triangles 0-1-2, 0-2-3 and 0-3-4.
    for (int i = 1; i + 1 < int(polygon->size()); ++i) {
        indices_.push_back(0);
        indices_.push_back(i);
        indices_.push_back(i + 1);
    }
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), int(vertices_.size()), indices_.data(),
                       int(indices_.size()));
    ++stats_.geometryCalls;
}

SDL_Texture* DrawListRenderer::cornerTexture(int radius, SDL_Color color) {
    const std::uint64_t key = (std::uint64_t(radius) << 32) | (std::uint32_t(color.r) << 24) |
                              (std::uint32_t(color.g) << 16) | (std::uint32_t(color.b) << 8) | color.a;
    if (auto it = corners_.find(key); it != corners_.end()) return it->second;
    if (corners_.size() >= 256) {  // a colour tween must not pile up corners
        for (auto& [_, texture] : corners_) SDL_DestroyTexture(texture);
        corners_.clear();
    }
    // Coverage of a disc of `radius` in a square of twice that, 4 x 4 samples per pixel: its
    // quarters are the four corners of a rounded rectangle (flipped copies would be the
    // software renderer's slow path, and so would colour modulation: the colour is baked in).
    const int side = 2 * radius;
    std::vector<std::uint32_t> pixels(std::size_t(side) * side);
    const float r = float(radius);
    const std::uint32_t rgb = (std::uint32_t(color.r) << 16) | (std::uint32_t(color.g) << 8) | color.b;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            int inside = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    float dx = r - (float(x) + (float(sx) + 0.5f) / 4);
                    float dy = r - (float(y) + (float(sy) + 0.5f) / 4);
                    inside += dx * dx + dy * dy <= r * r;
                }
            std::uint32_t alpha = std::uint32_t(inside) * color.a / 16;
            pixels[std::size_t(y) * side + x] = (alpha << 24) | rgb;
        }
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, side, side);
    if (texture) {
        SDL_UpdateTexture(texture, nullptr, pixels.data(), side * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    corners_[key] = texture;
    return texture;
}

void DrawListRenderer::drawRoundedPanel(const SDL_Rect& a, int radius, SDL_Color color) {
    SDL_Texture* corner = cornerTexture(radius, color);
    const int r = radius;
    if (corner) {
        const SDL_Rect targets[] = {{a.x, a.y, r, r},
                                    {a.x + a.w - r, a.y, r, r},
                                    {a.x, a.y + a.h - r, r, r},
                                    {a.x + a.w - r, a.y + a.h - r, r, r}};
        const SDL_Rect sources[] = {{0, 0, r, r}, {r, 0, r, r}, {0, r, r, r}, {r, r, r, r}};
        for (int i = 0; i < 4; ++i) SDL_RenderCopy(renderer_, corner, &sources[i], &targets[i]);
    }
    // The cross between the corners, in three pieces that do not overlap: a translucent panel
    // must not show darker seams.
    const SDL_Rect pieces[] = {
        {a.x + r, a.y, a.w - 2 * r, r}, {a.x, a.y + r, a.w, a.h - 2 * r}, {a.x + r, a.y + a.h - r, a.w - 2 * r, r}};
    for (const SDL_Rect& piece : pieces)
        if (piece.w > 0 && piece.h > 0) SDL_RenderFillRect(renderer_, &piece);
}

void DrawListRenderer::drawPanel(const DrawCommand& command, const Rect& fullArea) {
    if (command.color.a <= 0) return;
    Rect area = fullArea, uv{0, 0, 1, 1};
    applyLinearFill(command.fill, command.fillAmount, command.fillFromEnd, area, uv);
    const SDL_Rect pixels = snap(area);
    if (pixels.w <= 0 || pixels.h <= 0 || !overlaps(pixels, clips_.back().rect)) {
        ++stats_.culled;
        return;
    }
    ++stats_.commands;
    const SDL_Color color = toSdlColor(command.color);
    const float radius = command.cornerRadius * scale_;
    if (command.fill == FillMethod::Radial360) {
        for (const ConvexPolygon& piece : radialFillPolygons(area, uv, command.fillAmount, command.fillFromEnd))
            drawPolygon(radius > 0.5f ? clipToConvex(piece, roundedRectPolygon(area, radius, uv)) : piece, nullptr,
                        color);
        return;
    }
    if (clips_.back().masked) {
        drawPolygon(roundedRectPolygon(area, radius, uv), nullptr, color);
        return;
    }
    // Opaque fills skip blending: SDL's software blend is per pixel, a plain fill is a memset.
    SDL_SetRenderDrawBlendMode(renderer_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    const int r = std::min({int(std::lround(radius)), pixels.w / 2, pixels.h / 2});
    if (r >= 1)
        drawRoundedPanel(pixels, r, color);
    else
        SDL_RenderFillRect(renderer_, &pixels);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

PictureTexture DrawListRenderer::opaqueCover(const DrawCommand& command, const Rect& area, const SDL_Rect& viewport) {
    // Only what drawImage copies without blending and whole: no tint, fill, rounding or mask.
    if (command.kind != DrawKind::Image || !command.picture || command.fill != FillMethod::None ||
        command.cornerRadius * scale_ > 0.5f || command.inkAs.a > 0)
        return {};
    const SDL_Color tint = toSdlColor(command.color);
    if (tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255) return {};
    if (command.uv.x != 0 || command.uv.y != 0 || command.uv.width != 1 || command.uv.height != 1) return {};
    const SDL_Rect pixels = snap(area);
    if (pixels.x > viewport.x || pixels.y > viewport.y || pixels.x + pixels.w < viewport.x + viewport.w ||
        pixels.y + pixels.h < viewport.y + viewport.h)
        return {};
    // The texture drawImage would ask for; handed to it, so it is asked for once a frame.
    const PictureTexture shown = pictures_.textureFor(*command.picture, pixels.w, pixels.h);
    return shown && shown.opaque ? shown : PictureTexture{};
}

void DrawListRenderer::drawImage(const DrawCommand& command, const Rect& fullArea, const PictureTexture* known) {
    if (!command.picture || command.color.a <= 0) return;
    Rect area = fullArea, uv = command.uv;
    applyLinearFill(command.fill, command.fillAmount, command.fillFromEnd, area, uv);
    const SDL_Rect pixels = snap(area);
    if (pixels.w <= 0 || pixels.h <= 0 || !overlaps(pixels, clips_.back().rect)) {
        ++stats_.culled;
        return;
    }
    // A picture drawn whole gets a texture of the size it is drawn at; a part of one (a sprite
    // sheet) keeps the picture's own texels.
    const bool whole = uv.x == 0 && uv.y == 0 && uv.width == 1 && uv.height == 1;
    const Picture* picture = command.picture;
    Color tintColour = command.color;
    bool silhouette = false;
    if (command.inkAs.a > 0)
        if (const Picture* white = silhouettes_.silhouetteOf(*picture)) {
            picture = white;
            tintColour = {command.inkAs.r * tintColour.r, command.inkAs.g * tintColour.g,
                          command.inkAs.b * tintColour.b, tintColour.a};
            silhouette = true;
        }
    const PictureTexture shown = known && !silhouette ? *known
                                 : whole              ? pictures_.textureFor(*picture, pixels.w, pixels.h)
                                                      : pictures_.textureFor(*picture);
    if (!shown) return;  // an empty or failed picture leaves the element empty
    SDL_Texture* texture = shown.texture;
    ++stats_.commands;
    const SDL_Color tint = toSdlColor(tintColour);
    const float radius = command.cornerRadius * scale_;
    if (command.fill == FillMethod::Radial360 || radius > 0.5f || clips_.back().masked) {
        // Geometry carries the tint in its vertices; its edges are blended whatever the texels.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        if (command.fill == FillMethod::Radial360) {
            ConvexPolygon rounded = radius > 0.5f ? roundedRectPolygon(area, radius, uv) : ConvexPolygon{};
            for (const ConvexPolygon& piece : radialFillPolygons(area, uv, command.fillAmount, command.fillFromEnd))
                drawPolygon(rounded.empty() ? piece : clipToConvex(piece, rounded), texture, tint);
        } else {
            drawPolygon(roundedRectPolygon(area, radius, uv), texture, tint);
        }
        return;
    }
    // An opaque picture without a see-through tint is copied: blending it would change nothing
    // and costs the software renderer a multiply per texel.
    SDL_SetTextureBlendMode(texture, shown.opaque && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    const SDL_Rect source = uvToTexels(uv, shown.width, shown.height);
    if (source.w <= 0 || source.h <= 0) return;
    ++stats_.imageCopies;
    if (source.w == pixels.w && source.h == pixels.h) ++stats_.unscaledCopies;
    SDL_RenderCopy(renderer_, texture, &source, &pixels);
}

// Only the position of `area` matters here: glyph offsets come from the layout and are scaled to
// pixels, and text is cut by the clip, not by its own rectangle.
void DrawListRenderer::drawText(const DrawCommand& command, const Rect& area) {
    if (!command.text || command.text->glyphs.empty()) return;
    const Clip& clip = clips_.back();
    if (clip.rect.w <= 0 || clip.rect.h <= 0) {
        ++stats_.culled;
        return;
    }
    ++stats_.commands;
    for (const text::PlacedGlyph& g : command.text->glyphs) {
        const int pixelSize = int(std::lround(g.size * scale_));
        if (pixelSize <= 0) continue;
        // The layout resolved the base colour and the colour tags into each glyph already.
        const SDL_Color color = toSdlColor(g.color);
        if (color.a == 0) continue;
        // The slot is a reference into the atlas's map, which a later lookup can empty when the
        // pages are full, so it must not be used beyond this pass of the loop.
        const GlyphAtlas::Slot& slot = glyphs_.glyph(g.glyphIndex, g.bold, pixelSize, color);
        if (!slot.texture) continue;
        // The pen lands on whole pixels: the glyph was rasterised for a whole-pixel origin.
        const int penX = int(std::lround(area.x + g.x * scale_));
        const int penY = int(std::lround(area.y + g.y * scale_));
        // `top` counts upwards from the pen while screen y grows downwards, hence the subtraction:
        // pen 100 and top 12 start the glyph at 88.
        const SDL_Rect target{penX + slot.left, penY - slot.top, slot.source.w, slot.source.h};
        if (!overlaps(target, clip.rect)) continue;
        ++stats_.glyphs;
        if (clip.masked) {
            int pageW = 0, pageH = 0;
            SDL_QueryTexture(slot.texture, nullptr, nullptr, &pageW, &pageH);
            // Geometry takes normalised coordinates, so texels are divided by the page size: 128
            // on a 512 page is 0.25. The vertices below are white because the atlas baked the
            // colour into the texels.
            const Rect uv{float(slot.source.x) / float(pageW), float(slot.source.y) / float(pageH),
                          float(slot.source.w) / float(pageW), float(slot.source.h) / float(pageH)};
            drawPolygon(rectPolygon(Rect{float(target.x), float(target.y), float(target.w), float(target.h)}, uv),
                        slot.texture, SDL_Color{255, 255, 255, 255});
            continue;
        }
        SDL_RenderCopy(renderer_, slot.texture, &slot.source, &target);
    }
}

}  // namespace engine::sdl
