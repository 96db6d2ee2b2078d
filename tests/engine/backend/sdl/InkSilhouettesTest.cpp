// Which pictures the dark theme draws light: those in one dark ink alone (line icons), as white
// silhouettes with their own alpha; anything with a light or coloured pixel is left as it is.
#include "engine/backend/sdl/InkSilhouettes.h"

#include <gtest/gtest.h>

namespace engine::sdl {
namespace {

TEST(InkSilhouettes, OnlyPicturesInDarkGreyInkAloneBecomeSilhouettes) {
    struct Case {
        const char* what;
        Rgba8 stroke;
        bool ink;
    } cases[] = {
        {"the icons' ink", {0x1B, 0x24, 0x30, 255}, true},
        {"a half-covered edge of it", {0x1B, 0x24, 0x30, 90}, true},
        {"white", {255, 255, 255, 255}, false},
        {"the brand blue", {0x2A, 0x96, 0xFF, 255}, false},
        {"a dark red", {0x80, 0x10, 0x10, 255}, false},
        {"nothing visible", {0x1B, 0x24, 0x30, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Picture picture(4, 4, Rgba8{0, 0, 0, 0});
        picture.setPixel(1, 1, c.stroke);
        picture.setPixel(2, 2, c.stroke);
        InkSilhouettes silhouettes;
        const Picture* white = silhouettes.silhouetteOf(picture);
        ASSERT_EQ(white != nullptr, c.ink);
        if (!white) continue;
        EXPECT_EQ(white->pixel(1, 1).r, 255);
        EXPECT_EQ(white->pixel(1, 1).a, c.stroke.a) << "the alpha is kept";
        EXPECT_EQ(white->pixel(0, 0).a, 0);
        EXPECT_EQ(silhouettes.silhouetteOf(picture), white) << "made once";
        picture.setPixel(3, 3, {255, 0, 0, 255});
        EXPECT_EQ(silhouettes.silhouetteOf(picture), nullptr) << "an edited picture is looked at again";
    }
}

}  // namespace
}  // namespace engine::sdl
