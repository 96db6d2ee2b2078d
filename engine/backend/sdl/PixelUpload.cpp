/*
 * Converts RGBA bytes to ARGB8888 texels, from a separate buffer or where they lie. Both entry
 * points first convert the pixels, noting on the way whether each alpha is 255, and then spread
 * visible colour into the fully transparent texels of a picture that is not opaque. The spreading
 * reads finished ARGB texels, so it has to come second. Target rows are stepped by pitch, which
 * may be larger than width * 4.
 */
#include "engine/backend/sdl/PixelUpload.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace engine::sdl {
namespace {

// Packs by value, so alpha is the top byte of the number on any byte order: r 1, g 2, b 3, a 255
// gives 0xFF010203.
inline std::uint32_t argb(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    return (a << 24) | (r << 16) | (g << 8) | b;
}

void convertSameSize(std::span<const std::uint8_t> source, int width, int height, std::uint8_t* target, int pitch,
                     UploadResult& result) {
    // The AND stays 0xFF only while each alpha is 0xFF; a single 0xFE clears a bit for good.
    std::uint32_t allAlpha = 0xFF;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* in = source.data() + std::size_t(y) * width * 4;
        auto* out = reinterpret_cast<std::uint32_t*>(target + std::size_t(y) * pitch);
        for (int x = 0; x < width; ++x, in += 4) {
            allAlpha &= in[3];
            out[x] = argb(in[0], in[1], in[2], in[3]);
        }
    }
    result.opaque = allAlpha == 0xFF;
}

// Each target texel averages the source texels its area covers. Colour is weighted by alpha:
// a fully transparent source texel adds coverage but no colour.
void averageDown(std::span<const std::uint8_t> source, int sw, int sh, std::uint8_t* target, int pitch, int tw, int th,
                 UploadResult& result) {
    std::uint32_t allAlpha = 0xFF;
    // Target column x covers the source columns from columnStart[x] up to, not including,
    // columnStart[x + 1]. For sw 5 and tw 2 the edges are 0, 2, 5: no gap and no overlap.
    std::vector<int> columnStart(std::size_t(tw) + 1);
    for (int x = 0; x <= tw; ++x) columnStart[std::size_t(x)] = int(std::int64_t(x) * sw / tw);
    for (int y = 0; y < th; ++y) {
        const int y0 = int(std::int64_t(y) * sh / th);
        // At least one row, as with the columns below, so count is never zero.
        const int y1 = std::max(y0 + 1, int(std::int64_t(y + 1) * sh / th));
        auto* out = reinterpret_cast<std::uint32_t*>(target + std::size_t(y) * pitch);
        for (int x = 0; x < tw; ++x) {
            const int x0 = columnStart[std::size_t(x)];
            const int x1 = std::max(x0 + 1, columnStart[std::size_t(x) + 1]);
            // A source texel adds up to 255 * 255 = 65025 to a colour sum, so 32 bits could
            // overflow beyond 66051 texels.
            std::uint64_t r = 0, g = 0, b = 0, a = 0;
            for (int sy = y0; sy < y1; ++sy) {
                const std::uint8_t* in = source.data() + (std::size_t(sy) * sw + x0) * 4;
                for (int sx = x0; sx < x1; ++sx, in += 4) {
                    r += std::uint32_t(in[0]) * in[3];
                    g += std::uint32_t(in[1]) * in[3];
                    b += std::uint32_t(in[2]) * in[3];
                    a += in[3];
                }
            }
            const std::uint64_t count = std::uint64_t(y1 - y0) * std::uint64_t(x1 - x0);
            const std::uint32_t alpha = std::uint32_t((a + count / 2) / count);
            allAlpha &= alpha;
            // Colour is divided by the alpha sum, which must not be zero. One opaque texel of red
            // 255 beside a clear one gives r 65025 and a 255: red stays 255 while alpha becomes
            // 128.
            if (a == 0) {
                out[x] = 0;
            } else {
                out[x] = argb(std::uint32_t((r + a / 2) / a), std::uint32_t((g + a / 2) / a),
                              std::uint32_t((b + a / 2) / a), alpha);
            }
        }
    }
    result.opaque = allAlpha == 0xFF;
}

// One ring is enough: linear filtering reads only the texels next to a visible one.
void bleedIntoTransparent(std::uint8_t* target, int pitch, int width, int height) {
    auto row = [&](int y) { return reinterpret_cast<std::uint32_t*>(target + std::size_t(y) * pitch); };
    const std::size_t count = static_cast<std::size_t>(width);
    // These hold the row above and this row as they were before filling; the row below is not yet
    // changed and is read from the target itself.
    std::vector<std::uint32_t> previous(count), current(count);
    for (int y = 0; y < height; ++y) {
        std::uint32_t* here = row(y);
        std::memcpy(current.data(), here, std::size_t(width) * 4);
        const std::uint32_t* above = y > 0 ? previous.data() : nullptr;
        const std::uint32_t* below = y + 1 < height ? row(y + 1) : nullptr;
        for (int x = 0; x < width; ++x) {
            if (current[std::size_t(x)] >> 24) continue;
            std::uint32_t r = 0, g = 0, b = 0, n = 0;
            auto take = [&](std::uint32_t texel) {
                if (!(texel >> 24)) return;
                r += (texel >> 16) & 0xFF;
                g += (texel >> 8) & 0xFF;
                b += texel & 0xFF;
                ++n;
            };
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx;
                if (nx < 0 || nx >= width) continue;
                if (above) take(above[nx]);
                if (dx != 0) take(current[std::size_t(nx)]);
                if (below) take(below[nx]);
            }
            // Alpha stays 0, so the texel remains invisible and take() skips it as a neighbour:
            // colour spreads by one texel and no further.
            if (n) here[x] = argb(r / n, g / n, b / n, 0);
        }
        // This row becomes the next one's row above; the buffer swapped into current is
        // overwritten by the next memcpy.
        std::swap(previous, current);
    }
}

}  // namespace

UploadResult convertInPlace(std::uint8_t* texels, int pitch, int width, int height) {
    UploadResult result;
    std::uint32_t allAlpha = 0xFF;
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = texels + std::size_t(y) * pitch;
        for (int x = 0; x < width; ++x) {
            std::uint8_t* texel = row + std::size_t(x) * 4;
            allAlpha &= texel[3];
            // The four bytes are read before any is written, because source and target are the
            // same memory.
            const std::uint32_t value = argb(texel[0], texel[1], texel[2], texel[3]);
            std::memcpy(texel, &value, 4);
        }
    }
    result.opaque = allAlpha == 0xFF;
    if (!result.opaque) bleedIntoTransparent(texels, pitch, width, height);
    return result;
}

UploadResult uploadPixels(std::span<const std::uint8_t> source, int sourceWidth, int sourceHeight, std::uint8_t* target,
                          int targetPitch, int targetWidth, int targetHeight) {
    UploadResult result;
    // If only one side differs, averageDown still does the work, with spans of one texel along the
    // equal side.
    if (targetWidth == sourceWidth && targetHeight == sourceHeight)
        convertSameSize(source, sourceWidth, sourceHeight, target, targetPitch, result);
    else
        averageDown(source, sourceWidth, sourceHeight, target, targetPitch, targetWidth, targetHeight, result);
    if (!result.opaque) bleedIntoTransparent(target, targetPitch, targetWidth, targetHeight);
    return result;
}

}  // namespace engine::sdl
