/*
 * Paints a draw list into a byte buffer in software, one command after another, so later commands
 * cover earlier ones. Clip commands only change a stack of clips. Panels and images are cut to the
 * top clip's pixel bounds, tested against the ovals on the stack, and blended pixel by pixel over
 * what is already there.
 */
#include "engine/ui/DrawListRaster.h"

#include <algorithm>
#include <cmath>

#include "engine/media/Picture.h"

namespace engine::ui {

namespace {

// The bounds are already intersected with those of the clips below, while an oval's centre and
// radii stay those of its full rectangle, so cutting the bounds doesn't distort the ellipse.
struct Clip {
    int x0, y0, x1, y1;  // pixel bounds, exclusive end
    bool oval = false;
    float cx = 0, cy = 0, rx = 0, ry = 0;
};

// Clamps first, then adds a half to round to the nearest byte: 0.5 gives 127.5 + 0.5, so 128.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Walks the whole stack because nested ellipses, unlike rectangles, can't be merged into the top
// clip's bounds.
bool insideOvals(const std::vector<Clip>& clips, float px, float py) {
    for (const Clip& c : clips) {
        if (!c.oval || c.rx <= 0 || c.ry <= 0) continue;
        const float dx = (px - c.cx) / c.rx, dy = (py - c.cy) / c.ry;
        if (dx * dx + dy * dy > 1) return false;
    }
    return true;
}

}  // namespace

std::vector<std::uint8_t> rasterizeDrawList(const DrawList& list, int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    const std::uint8_t clear[3] = {toByte(list.clearColor.r), toByte(list.clearColor.g), toByte(list.clearColor.b)};
    for (std::size_t i = 0; i < rgb.size(); i += 3) std::copy(clear, clear + 3, rgb.begin() + static_cast<long>(i));

    const float scale = list.canvasScale > 0 ? list.canvasScale : 1.0f;
    // The base clip is the whole canvas. PopClip never removes it, so clips.back() stays valid
    // even with unbalanced pops.
    std::vector<Clip> clips{{0, 0, width, height}};
    bool anyOval = false;
    for (const DrawCommand& cmd : list.commands) {
        const float rx0 = cmd.rect.x * scale, ry0 = cmd.rect.y * scale;
        const float rx1 = (cmd.rect.x + cmd.rect.width) * scale, ry1 = (cmd.rect.y + cmd.rect.height) * scale;
        const Clip& top = clips.back();
        // Rounds outwards: x 10 and width 5 at scale 0.5 span 5 to 7.5, which gives pixels 5, 6
        // and 7.
        const int x0 = std::max(top.x0, static_cast<int>(std::floor(rx0)));
        const int y0 = std::max(top.y0, static_cast<int>(std::floor(ry0)));
        const int x1 = std::min(top.x1, static_cast<int>(std::ceil(rx1)));
        const int y1 = std::min(top.y1, static_cast<int>(std::ceil(ry1)));
        switch (cmd.kind) {
            case DrawKind::PushClip:
            case DrawKind::PushOvalMask: {
                // A rectangle outside the current clip gives an empty clip instead of a reversed
                // one, so everything drawn under it is skipped.
                Clip c{x0, y0, std::max(x0, x1), std::max(y0, y1)};
                if (cmd.kind == DrawKind::PushOvalMask) {
                    c.oval = true;
                    c.cx = (rx0 + rx1) / 2;
                    c.cy = (ry0 + ry1) / 2;
                    c.rx = (rx1 - rx0) / 2;
                    c.ry = (ry1 - ry0) / 2;
                }
                clips.push_back(c);
                anyOval = std::any_of(clips.begin(), clips.end(), [](const Clip& k) { return k.oval; });
                continue;
            }
            case DrawKind::PopClip:
                if (clips.size() > 1) clips.pop_back();
                anyOval = std::any_of(clips.begin(), clips.end(), [](const Clip& k) { return k.oval; });
                continue;
            case DrawKind::Text: continue;
            case DrawKind::Panel:
            case DrawKind::Image: break;
        }
        if (x0 >= x1 || y0 >= y1 || cmd.color.a <= 0) continue;
        const Picture* picture = cmd.kind == DrawKind::Image ? cmd.picture : nullptr;
        if (cmd.kind == DrawKind::Image && (!picture || picture->empty())) continue;
        const auto pixels = picture ? picture->bytes() : std::span<const std::uint8_t>{};
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const float px = x + 0.5f, py = y + 0.5f;
                if (anyOval && !insideOvals(clips, px, py)) continue;
                float r = cmd.color.r, g = cmd.color.g, b = cmd.color.b, a = cmd.color.a;
                if (picture) {
                    // Measured from the unclipped rectangle, so a clip crops the picture instead
                    // of squeezing it.
                    const float u = cmd.uv.x + (px - rx0) / (rx1 - rx0) * cmd.uv.width;
                    const float v = cmd.uv.y + (py - ry0) / (ry1 - ry0) * cmd.uv.height;
                    // The clamp matters at the edges: in the span 5 to 7.5, the centre of pixel 7
                    // gives u = 1, which in a picture 4 wide would be column 4, and becomes 3.
                    const int sx = std::clamp(static_cast<int>(u * picture->width()), 0, picture->width() - 1);
                    const int sy = std::clamp(static_cast<int>(v * picture->height()), 0, picture->height() - 1);
                    const std::uint8_t* p = pixels.data() + (static_cast<std::size_t>(sy) * picture->width() + sx) * 4;
                    r *= p[0] / 255.0f;
                    g *= p[1] / 255.0f;
                    b *= p[2] / 255.0f;
                    a *= p[3] / 255.0f;
                }
                if (a <= 0) continue;
                std::uint8_t* d = rgb.data() + (static_cast<std::size_t>(y) * width + x) * 3;
                d[0] = toByte(r * a + d[0] / 255.0f * (1 - a));
                d[1] = toByte(g * a + d[1] / 255.0f * (1 - a));
                d[2] = toByte(b * a + d[2] / 255.0f * (1 - a));
            }
        }
    }
    return rgb;
}

}  // namespace engine::ui
