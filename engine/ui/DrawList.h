// What the UI produces each frame and a backend consumes: a flat list of draw commands in canvas
// units (reference 1080 x 1920 portrait, origin top-left, y down), painter's order. The headless
// backend only counts and inspects it; the SDL backend renders it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

class Picture;  // engine/media/Picture.h: decoded RGBA8 pixels
namespace text {
struct TextLayout;
}

enum class DrawKind : std::uint8_t {
    Panel,         // a filled rectangle, optionally with rounded corners
    Image,         // a picture (sprite or raw image) stretched into `rect`, with uv, tint and fill
    Text,          // laid-out glyphs placed at rect.x/rect.y
    PushClip,      // intersect the clip with `rect` (scroll view viewports, rectangular masks)
    PushOvalMask,  // clip to the ellipse inscribed in `rect` (the round picture mask)
    PopClip,
};

enum class FillMethod : std::uint8_t { None, Horizontal, Vertical, Radial360 };

struct DrawCommand {
    DrawKind kind = DrawKind::Panel;
    Rect rect;                         // where, in canvas units
    Color color;                       // panel colour, image tint, text base colour
    float cornerRadius = 0;            // panels and images
    const Picture* picture = nullptr;  // images; lives at least until the frame is presented
    Rect uv{0, 0, 1, 1};               // part of the picture, normalised (preserve aspect is resolved into rect/uv)
    FillMethod fill = FillMethod::None;
    float fillAmount = 1;                    // 0..1
    bool fillFromEnd = false;                // fill origin: false = left/bottom/top-start, true = right/top
    const text::TextLayout* text = nullptr;  // text; owned by the Text component
    // Images: when its alpha is above 0, a picture drawn in one dark ink alone (a line icon) is
    // drawn in this colour instead (times the tint): the dark theme's light icons.
    Color inkAs{0, 0, 0, 0};
    // Changes when the picture or text behind the same pointer was replaced or laid out again, so
    // a renderer that caches textures per pointer knows to refresh them.
    std::uint64_t contentRevision = 0;
};

struct DrawList {
    std::vector<DrawCommand> commands;
    // Bumped whenever anything visible changed; a backend may skip presenting an unchanged frame.
    std::uint64_t revision = 0;
    Color clearColor{1, 1, 1, 1};
    // Screen pixels per canvas unit (the canvas scaler's factor of the first root canvas).
    float canvasScale = 1;
    void clear() { commands.clear(); }
};

}  // namespace engine
