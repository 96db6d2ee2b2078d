/*
 * Checks the PNG and JPEG codecs and the pixel operations of pictures. Generated pictures go
 * through the engine's encoder and back, while PNG files from the fixtures and JPEG files written
 * directly with libjpeg test the decoders against expectations that don't come from that encoder.
 * PNG results must match exactly; JPEG colours may differ within a tolerance, but alpha must be
 * 255. Damaged input has to give an empty picture and a warning naming the file, so those tests
 * capture the log before they decode.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <jpeglib.h>
#include <cstdio>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>

#include "engine/core/Log.h"
#include "engine/media/PictureCodec.h"
#include "tests/engine/media/MediaFixtures.h"

using namespace engine;
using namespace media_test;

namespace {

// Red follows x, green y and blue their sum, so shifted or swapped pixels show up. The max keeps a
// side of one pixel from dividing by zero. At width 17, x = 8 gives red 8 * 255 / 16 = 127. Blue
// wraps at 256: in the 1 x 300 picture the last row has 299 * 4 = 1196, stored as 172.
Picture gradient(int width, int height, bool withAlpha) {
    Picture p(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            p.setPixel(
                x, y,
                {static_cast<std::uint8_t>(x * 255 / std::max(1, width - 1)),
                 static_cast<std::uint8_t>(y * 255 / std::max(1, height - 1)), static_cast<std::uint8_t>((x + y) * 4),
                 static_cast<std::uint8_t>(withAlpha ? (x * 37 + y * 11) % 256 : 255)});
    return p;
}

// The same seed gives the same bytes on every run, alpha included, so a failure can be repeated.
Picture noise(int width, int height, unsigned seed) {
    std::mt19937 rng(seed);
    Picture p(width, height);
    for (auto& b : p.mutableBytes()) b = static_cast<std::uint8_t>(rng());
    return p;
}

}  // namespace

TEST(PngRoundTrip, PixelsComeBackEqual) {
    // The fully transparent case demands that colour survives an alpha of 0, which rules out
    // multiplying colour by alpha on the way.
    const struct {
        const char* what;
        Picture picture;
    } cases[] = {
        {"single pixel", Picture(1, 1, Rgba8{10, 20, 30, 40})},
        {"transparent pixels keep their colour", Picture(3, 2, Rgba8{200, 100, 50, 0})},
        {"gradient with alpha", gradient(17, 9, true)},
        {"noise that defeats filtering", noise(31, 7, 1)},
        {"tall and thin", gradient(1, 300, false)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto bytes = encodePng(c.picture);
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(detectPictureFormat(bytes), PictureFormat::Png);
        // Goes through the general entry point, so recognising the format is tested together with
        // decoding.
        const Picture back = decodePicture(bytes, "roundtrip.png");
        EXPECT_EQ(back, c.picture);
    }
}

TEST(PngDecode, EveryColourTypeAndDepthBecomesStraightRgba8) {
    // Sample values are chosen so that the expected 8-bit result is exact: sub-byte greys scale
    // by 255 / (2^depth - 1), 16-bit values are multiples of 257.
    const int w = 5, h = 4;
    // Yields 0 to 3, the whole range of a 2-bit sample. The case lambdas hold it by reference, so
    // it must outlive the table.
    auto grey = [](int x, int y) { return static_cast<std::uint32_t>((x + 2 * y) % 4); };
    // `sample` gives the raw value stored in the file and `expected` the pixel it must decode to.
    // The layouts are filled by position: width, height, colour, depth, interlaced, palette,
    // transparency.
    const struct Case {
        const char* what;
        PngLayout layout;
        std::function<std::uint32_t(int, int, int)> sample;
        std::function<Rgba8(int, int)> expected;
    } cases[] = {
        {"grey 1-bit",
         {w, h, Gray, 1},
         [](int x, int y, int) { return std::uint32_t((x + y) % 2); },
         [](int x, int y) {
             const std::uint8_t v = (x + y) % 2 ? 255 : 0;
             return Rgba8{v, v, v, 255};
         }},
        {"grey 2-bit",
         {w, h, Gray, 2},
         [&](int x, int y, int) { return grey(x, y); },
         [&](int x, int y) {
             // 255 / 3 = 85, so the four levels become 0, 85, 170 and 255.
             const auto v = std::uint8_t(grey(x, y) * 85);
             return Rgba8{v, v, v, 255};
         }},
        {"grey 8-bit with tRNS",
         {w, h, Gray, 8, false, {}, {0x00, 0x30}},
         [](int x, int, int) { return std::uint32_t(x * 0x18); },
         [](int x, int) {
             // For grey, tRNS holds one 16-bit sample value that counts as transparent, here
             // 0x0030. Column 2 reaches it, as 2 * 0x18 = 0x30.
             const auto v = std::uint8_t(x * 0x18);
             return Rgba8{v, v, v, std::uint8_t(v == 0x30 ? 0 : 255)};
         }},
        {"grey 16-bit",
         {w, h, Gray, 16},
         [](int x, int y, int) { return std::uint32_t((x * 40 + y) * 257); },
         [](int x, int y) {
             // The largest value is 4 * 40 + 3 = 163. Stored as 163 * 257 = 0xA3A3 it comes back
             // as 163 whether the decoder drops the low byte or scales with rounding.
             const auto v = std::uint8_t(x * 40 + y);
             return Rgba8{v, v, v, 255};
         }},
        {"grey + alpha 8-bit",
         {w, h, GrayAlpha, 8},
         [](int x, int y, int c) { return std::uint32_t(c ? y * 60 : x * 50); },
         [](int x, int y) {
             const auto v = std::uint8_t(x * 50);
             return Rgba8{v, v, v, std::uint8_t(y * 60)};
         }},
        {"RGB 8-bit with tRNS",
         {w, h, Rgb, 8, false, {}, {0, 1, 0, 2, 0, 3}},
         [](int x, int, int c) { return x == 2 ? std::uint32_t(c + 1) : std::uint32_t(x * 10 + c); },
         [](int x, int) {
             // The tRNS bytes spell the 16-bit triple 1, 2, 3, which only column 2 contains. Its
             // colour must remain although its alpha becomes 0. Column 0 has 0, 1, 2 and stays
             // opaque.
             if (x == 2) return Rgba8{1, 2, 3, 0};
             return Rgba8{std::uint8_t(x * 10), std::uint8_t(x * 10 + 1), std::uint8_t(x * 10 + 2), 255};
         }},
        {"RGB 16-bit",
         {w, h, Rgb, 16},
         [](int x, int y, int c) { return std::uint32_t((x * 30 + y * 5 + c) * 257); },
         [](int x, int y) {
             // The largest v is 4 * 30 + 3 * 5 = 135, so adding 2 for blue stays within a byte.
             const auto v = std::uint8_t(x * 30 + y * 5);
             return Rgba8{v, std::uint8_t(v + 1), std::uint8_t(v + 2), 255};
         }},
        {"RGBA 16-bit",
         {w, h, Rgba, 16},
         [](int x, int y, int c) { return std::uint32_t((c == 3 ? 200 - y : x + c) * 257); },
         [](int x, int y) {
             return Rgba8{std::uint8_t(x), std::uint8_t(x + 1), std::uint8_t(x + 2), std::uint8_t(200 - y)};
         }},
        {"palette 4-bit with tRNS",
         {w, h, Palette, 4, false, {255, 0, 0, 0, 255, 0, 0, 0, 255}, {128}},
         [](int x, int, int) { return std::uint32_t(x % 3); },
         [](int x, int) {
             // tRNS has one entry for three colours: the first gets alpha 128, and those without
             // an entry are opaque.
             static const Rgba8 colours[] = {{255, 0, 0, 128}, {0, 255, 0, 255}, {0, 0, 255, 255}};
             return colours[x % 3];
         }},
        {"RGBA 8-bit Adam7 interlaced",
         {13, 11, Rgba, 8, true},
         [](int x, int y, int c) { return std::uint32_t((x * 19 + y * 7 + c * 50) % 256); },
         [](int x, int y) {
             // At 13 x 11 all seven passes hold pixels. Each channel has its own offset, so
             // mixed-up channels or misplaced pixels give wrong values.
             auto v = [&](int c) { return std::uint8_t((x * 19 + y * 7 + c * 50) % 256); };
             return Rgba8{v(0), v(1), v(2), v(3)};
         }},
        {"grey 1-bit interlaced, 3 x 3 (some passes empty)",
         {3, 3, Gray, 1, true},
         [](int x, int y, int) { return std::uint32_t(x == y); },
         [](int x, int y) {
             // Passes 2 and 3 start at x = 4 and y = 4 and so have no pixels in a 3 x 3 picture. A
             // decoder that expected filter bytes for them would read the remaining rows out of
             // step.
             const std::uint8_t v = x == y ? 255 : 0;
             return Rgba8{v, v, v, 255};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes file = makePng(c.layout, c.sample);
        Log::Capture log;
        const Picture picture = decodePng(file, c.what);
        // A valid file must decode without a warning, not just with the right pixels.
        EXPECT_TRUE(log.lines().empty());
        // The size is settled first, because the loop below reads pixels by the layout's sides and
        // pixel() throws outside the picture.
        ASSERT_EQ(picture.width(), c.layout.width);
        ASSERT_EQ(picture.height(), c.layout.height);
        for (int y = 0; y < c.layout.height; ++y)
            for (int x = 0; x < c.layout.width; ++x)
                ASSERT_EQ(picture.pixel(x, y), c.expected(x, y)) << "at " << x << "," << y;
    }
}

namespace {

// The largest difference of a channel between two pictures. Both must have the same size, since
// the index runs over the bytes of `a` and is used for `b` as well.
double maxChannelError(const Picture& a, const Picture& b, bool ignoreAlpha) {
    double worst = 0;
    for (std::size_t i = 0; i < a.bytes().size(); ++i) {
        // Bytes come in the order red, green, blue, alpha, so a remainder of 3 is alpha.
        if (ignoreAlpha && i % 4 == 3) continue;
        // The conversion to double comes before the subtraction, so the difference keeps its sign
        // until abs.
        worst = std::max(worst, std::abs(double(a.bytes()[i]) - double(b.bytes()[i])));
    }
    return worst;
}

// A JPEG written straight through libjpeg, not through the engine's encoder, with `row` as
// every scanline.
Bytes libjpegFile(int width, int height, int components, J_COLOR_SPACE space, std::vector<std::uint8_t> row) {
    // `row` must hold width * components bytes.
    jpeg_compress_struct cinfo;
    jpeg_error_mgr errors;
    // The error handler has to be in place before jpeg_create_compress, which may already report
    // through it.
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer and size 0, libjpeg allocates the output itself and the caller has to
    // free it.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = components;
    cinfo.in_color_space = space;
    // The defaults depend on the input colour space, so that is set before. Quality comes after,
    // or the defaults would replace it.
    jpeg_set_defaults(&cinfo);
    // Quality 100 keeps the loss small enough for the narrow tolerances of the tests.
    jpeg_set_quality(&cinfo, 100, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // The same row is handed in every time; next_scanline advances with each line written and
        // ends the loop.
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    // `buffer` and `size` have their final values only once the compression is finished.
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // Copied out before the buffer is released. It came from malloc, hence free and not delete.
    Bytes out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

// A grey ramp from left to right.
Bytes greyJpeg(int width, int height) {
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width));
    // Steps of 8 reach 248 at 32 columns; a wider picture would wrap back to 0.
    for (int x = 0; x < width; ++x) row[x] = static_cast<std::uint8_t>(x * 8);
    return libjpegFile(width, height, 1, JCS_GRAYSCALE, std::move(row));
}

// A CMYK JPEG as print software writes it: Adobe marker, ink values stored inverted.
Bytes adobeCmykJpeg(std::uint8_t c, std::uint8_t m, std::uint8_t y, std::uint8_t k) {
    // The arguments are amounts of ink, and the file stores 255 minus each, so no ink is 255.
    // libjpeg adds the Adobe marker by itself for CMYK output.
    std::vector<std::uint8_t> row;
    for (int x = 0; x < 8; ++x)
        row.insert(row.end(),
                   {std::uint8_t(255 - c), std::uint8_t(255 - m), std::uint8_t(255 - y), std::uint8_t(255 - k)});
    return libjpegFile(8, 8, 4, JCS_CMYK, std::move(row));
}

}  // namespace

TEST(JpegDecode, AdobeCmykBecomesRgb) {
    // Each ink removes its opposite light: magenta takes away green, so full magenta leaves 255,
    // 0, 255. Black removes all three. A decoder that missed the inversion would turn paper into
    // black.
    const struct {
        std::uint8_t c, m, y, k;
        Rgba8 expected;
    } cases[] = {
        {0, 255, 0, 0, {255, 0, 255, 255}},  // magenta ink only
        {255, 255, 0, 0, {0, 0, 255, 255}},  // cyan and magenta: blue
        {0, 0, 0, 255, {0, 0, 0, 255}},      // black ink
        {0, 0, 0, 0, {255, 255, 255, 255}},  // paper
    };
    for (const auto& c : cases) {
        const Picture p = decodeJpeg(adobeCmykJpeg(c.c, c.m, c.y, c.k), "cmyk.jpg");
        ASSERT_EQ(p.width(), 8);
        // The picture is one uniform 8 x 8 block, so an inner pixel stands for all of it. Colours
        // get a tolerance of 3 for the lossy coding, alpha none.
        const Rgba8 got = p.pixel(4, 4);
        EXPECT_NEAR(got.r, c.expected.r, 3);
        EXPECT_NEAR(got.g, c.expected.g, 3);
        EXPECT_NEAR(got.b, c.expected.b, 3);
        EXPECT_EQ(got.a, 255);
    }
}

TEST(JpegRoundTrip, PixelsComeBackCloseAndOpaque) {
    // The source has varying alpha on purpose. JPEG can't store it, so it is left out of the error
    // and the result must be opaque throughout.
    const Picture original = gradient(40, 24, true);
    for (int quality : {100, 90}) {
        SCOPED_TRACE(quality);
        const auto bytes = encodeJpeg(original, quality);
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(detectPictureFormat(bytes), PictureFormat::Jpeg);
        const Picture back = decodePicture(bytes, "roundtrip.jpg");
        // Equal sizes are a precondition of maxChannelError, so a mismatch has to end the test
        // here.
        ASSERT_EQ(back.width(), original.width());
        ASSERT_EQ(back.height(), original.height());
        // The smooth gradient keeps the loss low: 6 levels at quality 100, 16 at 90.
        EXPECT_LE(maxChannelError(back, original, true), quality == 100 ? 6 : 16);
        for (int y = 0; y < back.height(); ++y)
            for (int x = 0; x < back.width(); ++x) ASSERT_EQ(back.pixel(x, y).a, 255);
    }
}

TEST(JpegRoundTrip, LowerQualityGivesSmallerFiles) {
    // Noise is full of fine detail, which a lower quality discards, so the difference in size is
    // clear.
    const Picture original = noise(64, 64, 7);
    EXPECT_LT(encodeJpeg(original, 30).size(), encodeJpeg(original, 95).size());
}

TEST(JpegDecode, GreyscaleBecomesGreyRgb) {
    const Picture picture = decodeJpeg(greyJpeg(32, 8), "grey.jpg");
    ASSERT_EQ(picture.width(), 32);
    ASSERT_EQ(picture.height(), 8);
    for (int x = 0; x < 32; ++x) {
        const Rgba8 p = picture.pixel(x, 4);
        // The three channels come from one stored sample and must be identical. Only their common
        // level may be off, by up to 3 from the ramp's x * 8.
        EXPECT_EQ(p.r, p.g);
        EXPECT_EQ(p.g, p.b);
        EXPECT_NEAR(p.r, x * 8, 3);
        EXPECT_EQ(p.a, 255);
    }
}

TEST(PictureDecodeFailure, DamagedInputGivesEmptyPictureAndWarning) {
    const Bytes png = encodePng(noise(64, 64, 3));
    const Bytes jpeg = encodeJpeg(noise(64, 64, 4), 90);
    // `n` must not exceed the size of `b`.
    auto cut = [](const Bytes& b, std::size_t n) { return Bytes(b.begin(), b.begin() + n); };
    auto flipped = [](Bytes b, std::size_t at) {
        // XOR with a value other than zero always changes the byte, whatever it was.
        b[at] ^= 0x5A;
        return b;
    };
    std::mt19937 rng(9);
    Bytes garbage(500);
    for (auto& b : garbage) b = static_cast<std::uint8_t>(rng());
    // The kept signature makes the format recognisable, so the failure has to come from the PNG
    // decoder and not from format detection. The three kept JPEG bytes below do the same.
    Bytes pngGarbage = cut(png, 8);
    pngGarbage.insert(pngGarbage.end(), garbage.begin(), garbage.end());
    Bytes jpegGarbage = cut(jpeg, 3);
    jpegGarbage.insert(jpegGarbage.end(), garbage.begin(), garbage.end());

    // `warning` is text the log must contain and tells which kind of failure was noticed. The
    // missing end chunk is 12 bytes: length, type and checksum, with no body. The pictures are
    // noise, so the middle of the files falls in their pixel data.
    const struct {
        const char* what;
        Bytes bytes;
        const char* warning;
    } cases[] = {
        {"no bytes", {}, "neither PNG nor JPEG"},
        {"random bytes", garbage, "neither PNG nor JPEG"},
        {"PNG signature only", cut(png, 8), "PNG"},
        {"PNG cut inside the header", cut(png, 20), "PNG"},
        {"PNG cut in half", cut(png, png.size() / 2), "truncated"},
        {"PNG without its end chunk", cut(png, png.size() - 12), "PNG"},
        {"PNG with damaged pixel data", flipped(png, png.size() / 2), "PNG"},
        {"PNG signature then garbage", pngGarbage, "PNG"},
        {"JPEG start marker only", cut(jpeg, 3), "JPEG"},
        {"JPEG cut in half", cut(jpeg, jpeg.size() / 2), "truncated"},
        {"JPEG start marker then garbage", jpegGarbage, "JPEG"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Log::Capture log;
        const Picture picture = decodePicture(c.bytes, "broken/file");
        // A direct decode returns no partial picture, even when half of the data was there.
        EXPECT_TRUE(picture.empty());
        EXPECT_TRUE(log.contains(LogLevel::Warning, c.warning));
        EXPECT_TRUE(log.contains(LogLevel::Warning, "broken/file"));
    }
}

TEST(PictureDecodeFailure, HugeDeclaredSizeIsRefusedWithoutAllocating) {
    PngLayout layout{1, 1, Gray, 8};
    Bytes file = makePng(layout, [](int, int, int) { return 0u; });
    // IHDR width and height (bytes 16..23) rewritten to 100000 x 100000, with a fresh CRC.
    for (int i : {16, 20}) {
        // 100000 is 0x000186A0, written high byte first.
        file[i] = 0x00;
        file[i + 1] = 0x01;
        file[i + 2] = 0x86;
        file[i + 3] = 0xA0;
    }
    // Without a matching checksum the file could be refused as damaged, and the size limit would
    // go untested. At four bytes a pixel the declared picture would take 40,000,000,000 bytes.
    const auto crc = crc32(0, file.data() + 12, 17);
    for (int i = 0; i < 4; ++i) file[29 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    Log::Capture log;
    EXPECT_TRUE(decodePicture(file, "huge.png").empty());
    EXPECT_TRUE(log.contains(LogLevel::Warning, "huge.png"));
}

TEST(PictureEncode, EmptyPictureGivesNoBytesAndWarning) {
    Log::Capture log;
    EXPECT_TRUE(encodePng(Picture()).empty());
    EXPECT_TRUE(encodeJpeg(Picture(), 90).empty());
    // One capture spans both calls, so this asks for exactly one line from each encoder.
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST(LoadPicture, ReadsFilesByContentNotByName) {
    const auto dir = std::filesystem::path(::testing::TempDir()) / ("media_load_picture_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // Removes the folder when the test ends, also when it is left early by an exception. The
    // error_code form keeps the destructor from throwing.
    struct RemoveAfter {
        std::filesystem::path dir;
        ~RemoveAfter() {
            std::error_code ignored;
            std::filesystem::remove_all(dir, ignored);
        }
    } removeAfter{dir};
    const Picture original = gradient(6, 5, true);
    const auto png = encodePng(original);
    // A PNG behind a ".jpg" name, as the cropper writes when the source was a camera photo.
    const auto file = dir / "photo.jpg";
    // The stream ends with the statement, so the file is complete before it is loaded.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    // Exact equality, alpha included, shows that the PNG decoder was used in spite of the name.
    EXPECT_EQ(loadPicture(file), original);

    // Starts after the good load, so the warning found must belong to the missing file.
    Log::Capture log;
    EXPECT_TRUE(loadPicture(dir / "missing.png").empty());
    EXPECT_TRUE(log.contains(LogLevel::Warning, "missing.png"));
}

TEST(PictureValue, CropAndBoundsChecks) {
    const Picture p = gradient(10, 8, true);
    // From x = 7 in a width of 10 three columns are left, and from y = 6 in a height of 8 two
    // rows.
    const Picture part = p.cropped(7, 6, 10, 10);  // clamped to the 3 x 2 that is there
    ASSERT_EQ(part.width(), 3);
    ASSERT_EQ(part.height(), 2);
    EXPECT_EQ(part.pixel(0, 0), p.pixel(7, 6));
    EXPECT_EQ(part.pixel(2, 1), p.pixel(9, 7));
    // Column 10 is the first one outside. A crop starting there gives an empty picture, while
    // reading a pixel there throws.
    EXPECT_TRUE(p.cropped(10, 0, 5, 5).empty());
    EXPECT_THROW((void)p.pixel(10, 0), std::out_of_range);
    // 2 x 2 pixels need 16 bytes, so 15 are refused.
    EXPECT_THROW(Picture(2, 2, std::vector<std::uint8_t>(15)), std::invalid_argument);

    Picture edited = p;
    // Taken before the edit: the test asks that the number grows, not by how much.
    const auto before = edited.generation();
    edited.setPixel(0, 0, {1, 2, 3, 4});
    EXPECT_GT(edited.generation(), before);
}
