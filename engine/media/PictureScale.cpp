/*
 * Shrinks pictures by averaging blocks of source pixels, with one scale for both sides.
 * scaledToFit() works out the target size, fixes the column edges once, then for each target row
 * adds up the covered source rows and divides by the pixel count. loadPictureFitting() applies it
 * to a picture read from a file.
 */
#include "engine/media/PictureScale.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/media/PictureCodec.h"

namespace engine {

Picture scaledToFit(const Picture& picture, int maxSide) {
    const int w = picture.width();
    const int h = picture.height();
    maxSide = std::max(1, maxSide);
    // Only the size is consulted, so a deferred picture that fits is returned still undecoded.
    if (picture.empty() || std::max(w, h) <= maxSide) return picture;
    const double scale = static_cast<double>(maxSide) / std::max(w, h);
    // 4000 x 3000 at maxSide 1000 has scale 0.25 and becomes 1000 x 750. A thin 5000 x 2 would
    // round to a height of 0, hence the minimum of 1.
    const int nw = std::max(1, static_cast<int>(std::lround(w * scale)));
    const int nh = std::max(1, static_cast<int>(std::lround(h * scale)));

    // Each target pixel averages the source pixels its area covers (whole pixels only: at the
    // ratios a camera photo needs, the partial edges do not show).
    const auto src = picture.bytes();
    std::vector<std::uint8_t> out(static_cast<std::size_t>(nw) * nh * 4);
    // Target column x covers source columns from x0[x] up to but not including x0[x + 1]; w = 10
    // and nw = 4 give the edges 0, 2, 5, 7, 10.
    std::vector<int> x0(nw + 1);
    for (int x = 0; x <= nw; ++x) x0[x] = std::min(w, static_cast<int>(static_cast<std::int64_t>(x) * w / nw));
    std::vector<std::uint32_t> sums(static_cast<std::size_t>(nw) * 4);
    for (int y = 0; y < nh; ++y) {
        const int ya = static_cast<int>(static_cast<std::int64_t>(y) * h / nh);
        // At least one source row is taken, so the count divided by below cannot be zero.
        const int yb = std::max(ya + 1, static_cast<int>(static_cast<std::int64_t>(y + 1) * h / nh));
        std::fill(sums.begin(), sums.end(), 0u);
        for (int sy = ya; sy < yb; ++sy) {
            const std::uint8_t* row = src.data() + static_cast<std::size_t>(sy) * w * 4;
            for (int x = 0; x < nw; ++x) {
                const int xb = std::max(x0[x] + 1, x0[x + 1]);
                std::uint32_t* s = &sums[static_cast<std::size_t>(x) * 4];
                for (int sx = x0[x]; sx < xb; ++sx) {
                    const std::uint8_t* p = row + static_cast<std::size_t>(sx) * 4;
                    s[0] += p[0];
                    s[1] += p[1];
                    s[2] += p[2];
                    s[3] += p[3];
                }
            }
        }
        std::uint8_t* dst = out.data() + static_cast<std::size_t>(y) * nw * 4;
        for (int x = 0; x < nw; ++x) {
            const std::uint32_t count =
                static_cast<std::uint32_t>((std::max(x0[x] + 1, x0[x + 1]) - x0[x]) * (yb - ya));
            // Half the count is added to round to nearest: a sum of 7 over 4 pixels gives 9 / 4 =
            // 2, not 1.
            for (int c = 0; c < 4; ++c)
                dst[x * 4 + c] =
                    static_cast<std::uint8_t>((sums[static_cast<std::size_t>(x) * 4 + c] + count / 2) / count);
        }
    }
    return Picture(nw, nh, std::move(out));
}

Picture loadPictureFitting(const std::filesystem::path& file, std::optional<int> maxSide) {
    Picture picture = loadPicture(file);
    // Without a `maxSide` the picture keeps its full size.
    if (picture.empty() || !maxSide) return picture;
    return scaledToFit(picture, *maxSide);
}

}  // namespace engine
