// Pictures on their way to the screen: converted at the size they are drawn, copied without
// blending when opaque, no dark fringe where a scaled picture turns transparent, pixels let go
// once the texture holds them, and the half-size picture set drawing the same screen as the
// full one.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/backend/sdl/PixelUpload.h"
#include "engine/core/Engine.h"
#include "engine/media/MediaLibrary.h"
#include "tests/engine/backend/sdl/OffscreenFixture.h"

namespace engine::sdl::testing {
namespace {

std::uint32_t texel(const std::vector<std::uint32_t>& texels, int width, int x, int y) {
    return texels[std::size_t(y) * width + x];
}

TEST(PixelUpload, AveragesDownWeightedByAlphaAndTellsOpacity) {
    // 4 x 2: left half opaque red and blue, right half one opaque green beside transparent black.
    std::vector<std::uint8_t> rgba = {
        255, 0, 0, 255, 0, 0, 255, 255, 0, 255, 0, 255, 0, 0, 0, 0,
        255, 0, 0, 255, 0, 0, 255, 255, 0, 0,   0, 0,   0, 0, 0, 0,
    };
    std::vector<std::uint32_t> out(2);
    const UploadResult result = uploadPixels(rgba, 4, 2, reinterpret_cast<std::uint8_t*>(out.data()), 8, 2, 1);
    EXPECT_FALSE(result.opaque);
    EXPECT_EQ(texel(out, 2, 0, 0), 0xFF80'0080u) << "red and blue average to purple, opaque";
    // A quarter covered; its colour is the green of the one visible texel, not darkened by black.
    EXPECT_EQ(texel(out, 2, 1, 0), 0x4000'FF00u);

    const std::vector<std::uint8_t> opaque = {200, 200, 200, 255, 200, 200, 200, 255,
                                              200, 200, 200, 255, 200, 200, 200, 255};
    std::vector<std::uint32_t> same(4);
    EXPECT_TRUE(uploadPixels(opaque, 2, 2, reinterpret_cast<std::uint8_t*>(same.data()), 8, 2, 2).opaque);
    EXPECT_EQ(same[0], 0xFFC8'C8C8u);
}

TEST(PixelUpload, TransparentTexelsTakeTheirNeighboursColour) {
    // An opaque white texel in the middle of transparent black: the ring around it turns white at
    // alpha 0, the corners of a 5 x 5 picture stay as they were (no visible neighbour).
    std::vector<std::uint8_t> rgba(5 * 5 * 4, 0);
    auto set = [&](int x, int y) {
        for (int c = 0; c < 4; ++c) rgba[(std::size_t(y) * 5 + x) * 4 + c] = 255;
    };
    set(2, 2);
    std::vector<std::uint32_t> out(25);
    uploadPixels(rgba, 5, 5, reinterpret_cast<std::uint8_t*>(out.data()), 20, 5, 5);
    EXPECT_EQ(texel(out, 5, 2, 2), 0xFFFF'FFFFu);
    for (auto [x, y] : {std::pair{1, 1}, {2, 1}, {3, 3}, {1, 2}})
        EXPECT_EQ(texel(out, 5, x, y), 0x00FF'FFFFu) << x << "," << y;
    EXPECT_EQ(texel(out, 5, 0, 0), 0u);
}

using PictureDrawTest = OffscreenTest;

// A picture of `side` pixels: an opaque disc with a soft edge in `colour`, transparent black
// around it, the way rasterised artwork looks.
std::shared_ptr<const Picture> softDisc(int side, Rgba8 colour) {
    Picture picture(side, side);
    const float r = side / 2.0f;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const float dx = x + 0.5f - r, dy = y + 0.5f - r;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float a = std::clamp(r - 4 - d, 0.0f, 4.0f) / 4.0f;
            if (a > 0) picture.setPixel(x, y, {colour.r, colour.g, colour.b, std::uint8_t(std::lround(a * 255))});
        }
    return std::make_shared<const Picture>(std::move(picture));
}

TEST_F(PictureDrawTest, AScaledSoftEdgeNeverDarkensOverItsOwnColour) {
    // A white disc on white: any pixel darker than white is a fringe.
    auto disc = softDisc(300, {255, 255, 255, 255});
    for (float size : {300.0f, 222.0f, 517.0f}) {  // at its size, scaled down and scaled up (canvas units)
        list.commands.clear();
        add(DrawKind::Image, {100, 100, size, size}, Color{1, 1, 1, 1}).picture = disc.get();
        Picture frame = draw();
        int darkest = 255;
        for (int y = 40; y < 100 + int(size) / 2 + 20; ++y)
            for (int x = 40; x < 100 + int(size) / 2 + 20; ++x) darkest = std::min<int>(darkest, frame.pixel(x, y).r);
        EXPECT_GE(darkest, 250) << "drawn at " << size << " units";
    }
}

TEST_F(PictureDrawTest, APictureDrawnSmallerIsUploadedAtItsDrawnSizeAndCopied) {
    auto photo = std::make_shared<const Picture>(Picture(1080, 1920, Rgba8{10, 120, 200, 255}));
    add(DrawKind::Image, {0, 0, 1080, 1920}, Color{1, 1, 1, 1}).picture = photo.get();
    Picture frame = draw();
    EXPECT_TRUE(near(frame.pixel(270, 480), {10, 120, 200, 255}));
    const RenderStats& stats = backend->lastRenderStats();
    EXPECT_EQ(stats.imageCopies, 1);
    EXPECT_EQ(stats.unscaledCopies, 1) << "540 x 960 window: the texture is made at 540 x 960";
}

TEST_F(PictureDrawTest, AnUploadedDeferredPictureLetsGoOfItsPixelsAndDecodesAgainWhenAsked) {
    int decodes = 0;
    auto lazy = std::make_shared<const Picture>(Picture::deferred(
        64, 64,
        [&] {
            ++decodes;
            return Picture(64, 64, Rgba8{0, 200, 0, 255});
        },
        "test"));
    add(DrawKind::Image, {0, 0, 128, 128}, Color{1, 1, 1, 1}).picture = lazy.get();
    Picture frame = draw();
    EXPECT_TRUE(near(frame.pixel(32, 32), {0, 200, 0, 255}));
    EXPECT_EQ(decodes, 1);
    EXPECT_FALSE(lazy->releaseDecodedPixels()) << "the renderer let go already";
    EXPECT_EQ(lazy->pixel(3, 3), (Rgba8{0, 200, 0, 255})) << "a reader gets the pixels again";
    EXPECT_EQ(decodes, 2);
    draw();
    EXPECT_EQ(decodes, 2) << "an unchanged picture is not uploaded again";
}

TEST_F(PictureDrawTest, APictureNotYetDecodedAndDrawnAtItsSizeIsDecodedStraightIntoItsTexture) {
    // A shipped picture drawn at its size (540 x 960 window: half the units in pixels) draws the
    // same whether decoded into the texture or first into memory.
    Engine engine(EngineConfig{VK_DATA_DIR}, std::make_unique<HeadlessBackend>());
    MediaLibrary& library = MediaLibrary::of(engine);
    library.setPixelsPerUnit(0.5f);
    auto shipped = library.loadPicture("Images/Category/category_travel");
    ASSERT_TRUE(shipped && shipped->isDeferred()) << "build the pictures first";
    const float units = float(shipped->width()) * 2;
    add(DrawKind::Image, {40, 40, units, units}, Color{1, 1, 1, 1}).picture = shipped.get();
    const Picture direct = draw();
    EXPECT_FALSE(shipped->releaseDecodedPixels()) << "no pixels were held on the way";
    const auto held = std::make_shared<const Picture>(
        Picture(shipped->width(), shipped->height(),
                std::vector<std::uint8_t>(shipped->bytes().begin(), shipped->bytes().end())));
    list.commands.clear();
    add(DrawKind::Image, {40, 40, units, units}, Color{1, 1, 1, 1}).picture = held.get();
    EXPECT_TRUE(draw() == direct);

    // The direct decoder is the one used, and one that fails leaves the picture transparent.
    int buffered = 0, straight = 0;
    std::vector<std::shared_ptr<const Picture>> drawn;  // alive, so that no two share an address
    for (const bool fails : {false, true}) {
        auto lazy = std::make_shared<const Picture>(Picture::deferred(
            8, 8,
            [&] {
                ++buffered;
                return Picture(8, 8, Rgba8{0, 200, 0, 255});
            },
            "test",
            [&, fails](std::uint8_t* target, std::size_t pitch) {
                ++straight;
                for (int y = 0; y < 8; ++y)
                    for (int x = 0; x < 8; ++x) {
                        std::uint8_t* p = target + std::size_t(y) * pitch + std::size_t(x) * 4;
                        p[0] = 0, p[1] = 200, p[2] = 0, p[3] = 255;
                    }
                return !fails;
            }));
        list.commands.clear();
        list.clearColor = Color{1, 1, 1, 1};
        add(DrawKind::Image, {0, 0, 16, 16}, Color{1, 1, 1, 1}).picture = lazy.get();
        drawn.push_back(lazy);
        const Picture frame = draw();
        EXPECT_TRUE(near(frame.pixel(4, 4), fails ? Rgba8{255, 255, 255, 255} : Rgba8{0, 200, 0, 255})) << fails;
    }
    EXPECT_EQ(buffered, 0);
    EXPECT_EQ(straight, 2);
}

TEST_F(PictureDrawTest, TheHalfSizeSetDrawsTheSameScreenAsTheFullOne) {
    // The category screen's background and a category button from both sets, at one place.
    struct Loaded {
        std::unique_ptr<Engine> engine;
        std::shared_ptr<const Picture> background, button;
    };
    auto load = [](float pixelsPerUnit) {
        Loaded loaded;
        loaded.engine = std::make_unique<Engine>(EngineConfig{VK_DATA_DIR}, std::make_unique<HeadlessBackend>());
        MediaLibrary& library = MediaLibrary::of(*loaded.engine);
        library.setPixelsPerUnit(pixelsPerUnit);
        loaded.background = library.loadPicture("Images/Category/background");
        loaded.button = library.loadPicture("Images/Category/category_travel");
        return loaded;
    };
    const Loaded full = load(1.0f), half = load(0.5f);
    ASSERT_TRUE(full.background && half.background && full.button && half.button) << "build the pictures first";
    EXPECT_EQ(half.background->width() * 2, full.background->width()) << "the half set was used";
    EXPECT_EQ(half.background->unitWidth(), full.background->unitWidth());
    EXPECT_EQ(half.button->unitHeight(), full.button->unitHeight());

    auto screen = [&](const Loaded& set) {
        list.commands.clear();
        add(DrawKind::Image, {0, 0, 1080, 1920}, Color{1, 1, 1, 1}).picture = set.background.get();
        add(DrawKind::Image, {60, 400, 480, 480}, Color{1, 1, 1, 1}).picture = set.button.get();
        return draw();
    };
    const Picture a = screen(full), b = screen(half);
    ASSERT_EQ(a.width(), b.width());
    long long total = 0;
    int far = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const Rgba8 p = a.pixel(x, y), q = b.pixel(x, y);
            const int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            total += d;
            far += d > 48;
        }
    const double mean = double(total) / (double(a.width()) * a.height());
    EXPECT_LT(mean, 2.0) << "mean channel difference";
    EXPECT_LT(far, a.width() * a.height() / 200) << "pixels far apart (anti-aliased edges may differ)";
}

}  // namespace
}  // namespace engine::sdl::testing
