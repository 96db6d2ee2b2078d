#include "engine/media/Picture.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace engine {

Picture::Picture(int width, int height, Rgba8 fill) {
    if (width < 0 || height < 0) throw std::invalid_argument("Picture: negative size");
    if (width == 0 || height == 0) return;
    width_ = width;
    height_ = height;
    pixels_.resize(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = fill.r;
        pixels_[i + 1] = fill.g;
        pixels_[i + 2] = fill.b;
        pixels_[i + 3] = fill.a;
    }
}

Picture::Picture(int width, int height, std::vector<std::uint8_t> pixels) {
    if (width < 0 || height < 0) throw std::invalid_argument("Picture: negative size");
    if (pixels.size() != static_cast<std::size_t>(width) * height * 4)
        throw std::invalid_argument("Picture: pixel bytes do not match width * height * 4");
    if (width == 0 || height == 0) return;
    width_ = width;
    height_ = height;
    pixels_ = std::move(pixels);
}

static void checkInside(int x, int y, int width, int height) {
    if (x < 0 || y < 0 || x >= width || y >= height)
        throw std::out_of_range("Picture: pixel outside the picture");
}

Rgba8 Picture::pixel(int x, int y) const {
    checkInside(x, y, width_, height_);
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Picture::setPixel(int x, int y, Rgba8 value) {
    checkInside(x, y, width_, height_);
    ++generation_;
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = value.r;
    p[1] = value.g;
    p[2] = value.b;
    p[3] = value.a;
}

Picture Picture::cropped(int x, int y, int width, int height) const {
    const int left = std::clamp(x, 0, width_);
    const int top = std::clamp(y, 0, height_);
    const int right = std::clamp(x + std::max(width, 0), left, width_);
    const int bottom = std::clamp(y + std::max(height, 0), top, height_);
    if (right == left || bottom == top) return {};
    const int w = right - left;
    const int h = bottom - top;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * h * 4);
    for (int row = 0; row < h; ++row)
        std::memcpy(&out[static_cast<std::size_t>(row) * w * 4],
                    &pixels_[(static_cast<std::size_t>(top + row) * width_ + left) * 4],
                    static_cast<std::size_t>(w) * 4);
    return Picture(w, h, std::move(out));
}

} // namespace engine
