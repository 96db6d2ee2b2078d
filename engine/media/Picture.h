// A decoded picture: RGBA8 pixels with straight (not premultiplied) alpha, rows top to bottom.
// What the image widgets draw, what cropping reads and writes and what the encoders store.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

class Picture {
public:
    // An empty picture (0 x 0): what a failed decode or load gives.
    Picture() = default;
    // A picture of this size, every pixel `fill` (transparent black unless given).
    Picture(int width, int height, Rgba8 fill = {});
    // Takes rows of RGBA8 pixels; `pixels` must hold exactly width * height * 4 bytes.
    Picture(int width, int height, std::vector<std::uint8_t> pixels);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    explicit operator bool() const { return !empty(); }

    // Row-major RGBA8, 4 * width bytes per row, no padding.
    std::span<const std::uint8_t> bytes() const { return pixels_; }
    // Writable pixels; counts as an edit (see generation()).
    std::span<std::uint8_t> mutableBytes() {
        ++generation_;
        return pixels_;
    }
    // Bumped by every edit, so that a texture made from this picture knows to upload it again.
    std::uint64_t generation() const { return generation_; }

    Rgba8 pixel(int x, int y) const;
    void setPixel(int x, int y, Rgba8 value);

    // The part inside `x, y, width, height` (clamped to the picture); empty when nothing is left.
    Picture cropped(int x, int y, int width, int height) const;

    // Same size and pixels.
    friend bool operator==(const Picture& a, const Picture& b) {
        return a.width_ == b.width_ && a.height_ == b.height_ && a.pixels_ == b.pixels_;
    }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t generation_ = 0;
};

} // namespace engine
