// Large pictures are written by the threaded PNG writer; whatever the number of strips, libpng
// reads back exactly the picture that was written.
#include <gtest/gtest.h>

#include "engine/media/PictureCodec.h"
#include "engine/media/PngParallelEncoder.h"

namespace engine {
namespace {

// The colours depend on both x and y and wrap at 256. Green alone differs between any two rows
// less than 256 apart, so a strip lost or put in the wrong order shows up in the comparison.
Picture pattern(int w, int h, bool translucent) {
    Picture p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p.setPixel(x, y,
                       {static_cast<std::uint8_t>(x * 7 + y), static_cast<std::uint8_t>(y * 3),
                        static_cast<std::uint8_t>((x ^ y) & 255),
                        static_cast<std::uint8_t>(translucent ? (x + y) & 255 : 255)});
    return p;
}

TEST(PngStrips, ReadBackExactlyWhateverTheStripCount) {
    struct Case {
        int w, h, threads;
        bool translucent;
    };
    // The sizes cover uneven splits, such as 41 rows over 3 threads, a picture one pixel wide, and
    // more threads than rows, 64 for 17.
    const Case cases[] = {
        {37, 41, 1, false}, {37, 41, 3, true}, {200, 333, 8, false}, {1, 64, 4, true}, {300, 17, 64, false},
    };
    for (const Case& c : cases) {
        const Picture picture = pattern(c.w, c.h, c.translucent);
        const auto bytes = encodePngInStrips(picture, c.threads);
        ASSERT_FALSE(bytes.empty()) << c.w << "x" << c.h;
        EXPECT_EQ(decodePng(bytes), picture) << c.w << "x" << c.h << " in " << c.threads;
    }
}

TEST(PngStrips, LargePicturesGoThroughThemAndOpaqueOnesAsRgb) {
    const Picture big = pattern(1024, 600, false);
    const auto bytes = encodePng(big);
    ASSERT_GT(bytes.size(), 26u);
    // Byte 25 follows the 8-byte signature, the chunk length and type, the width, the height and
    // the bit depth: 8 + 8 + 8 + 1. The value 2 means no alpha channel is stored.
    EXPECT_EQ(bytes[25], 2) << "colour type RGB";
    EXPECT_EQ(decodePicture(bytes), big);
}

}  // namespace
}  // namespace engine
