// Picture sizes from file headers: they must agree with what the decoders produce for every
// picture the decoders accept, and say nothing for headers the decoders would refuse.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/media/PictureCodec.h"
#include "engine/media/PictureHeader.h"
#include "tests/engine/media/MediaFixtures.h"
#include "tests/engine/support/PipeWatchdog.h"

using namespace engine;
using namespace media_test;

namespace {

// A JPEG with `segment` (a whole marker segment) inserted right after SOI.
Bytes withSegmentFirst(Bytes jpeg, const Bytes& segment) {
    // The parameter is a copy, so the caller's JPEG stays as it was and can serve the next case.
    // It must hold at least the two SOI bytes.
    jpeg.insert(jpeg.begin() + 2, segment.begin(), segment.end());
    return jpeg;
}

// An APP1 segment. Its length field counts its own two bytes but not the marker, hence bodySize +
// 2: a body of 20000 gives 20002, stored high byte first as 0x4E 0x22. The field has 16 bits, so
// bodies must stay at or below 65533 bytes.
Bytes appSegment(std::size_t bodySize) {
    Bytes segment = {0xFF, 0xE1, static_cast<std::uint8_t>((bodySize + 2) >> 8),
                     static_cast<std::uint8_t>(bodySize + 2)};
    // A reader has to step over the body by its length; one that searched for the next 0xFF would
    // stop in here.
    segment.resize(segment.size() + bodySize, 0xFF);  // marker-like bytes inside a segment body
    return segment;
}

// SOI, one frame header of `marker`, nothing after it: enough for the size, not for a decode.
Bytes jpegFrame(std::uint8_t marker, int width, int height, std::uint8_t precision = 8, std::uint8_t components = 3) {
    // The length is 8 fixed bytes (length 2, precision 1, height 2, width 2, component count 1)
    // plus three per component, so 17 for three components. Height comes before width, both high
    // byte first, and sides above 65535 would lose their upper bits.
    Bytes out = {0xFF,
                 0xD8,
                 0xFF,
                 marker,
                 0,
                 static_cast<std::uint8_t>(8 + 3 * components),
                 precision,
                 static_cast<std::uint8_t>(height >> 8),
                 static_cast<std::uint8_t>(height),
                 static_cast<std::uint8_t>(width >> 8),
                 static_cast<std::uint8_t>(width),
                 components};
    for (int c = 0; c < components; ++c) {
        // Component ids start at 1. The three bytes pushed per turn must match the 3 * components
        // in the length above.
        out.push_back(static_cast<std::uint8_t>(c + 1));
        out.push_back(0x11);  // sampling factors
        out.push_back(0);     // quantisation table
    }
    return out;
}

// `index` counts from the start of the IHDR body, which follows 8 signature bytes, 4 length bytes
// and 4 type bytes: 0 to 3 are the width, 4 to 7 the height, 8 the depth, 9 the colour type and 12
// the interlace method.
Bytes pngWithIhdrByte(std::size_t index, std::uint8_t value, bool fixCrc) {
    Bytes png = makePng({.width = 5, .height = 7}, [](int, int, int) { return 0u; });
    png[16 + index] = value;
    if (fixCrc) {
        // The checksum covers the chunk type and the 13 body bytes, 17 in all from offset 12, and
        // is stored high byte first at 29. With a fresh one the changed field itself has to be the
        // reason for a refusal; without it the stale checksum is.
        const auto crc = crc32(0, png.data() + 12, 17);
        for (int i = 0; i < 4; ++i) png[29 + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
    }
    return png;
}

}  // namespace

TEST(LazyPictureHeader, AgreesWithTheDecodersOnEveryPngLayout) {
    // The sides differ in all but the first layout, so swapped width and height would show. The
    // palette body of 48 bytes holds 16 entries, as many as 4-bit indexes can reach.
    const PngLayout layouts[] = {
        {.width = 1, .height = 1, .color = Gray, .depth = 1},
        {.width = 13, .height = 5, .color = Gray, .depth = 16},
        {.width = 9, .height = 4, .color = Rgb, .depth = 8, .interlaced = true},
        {.width = 3, .height = 11, .color = Palette, .depth = 4, .palette = Bytes(48, 100)},
        {.width = 6, .height = 2, .color = GrayAlpha, .depth = 8},
        {.width = 17, .height = 3, .color = Rgba, .depth = 16},
    };
    for (const auto& layout : layouts) {
        SCOPED_TRACE(std::to_string(layout.width) + "x" + std::to_string(layout.height));
        // A sample of 1 fits the smallest depth, 1 bit, and is a valid palette index.
        const Bytes png = makePng(layout, [](int, int, int) { return 1u; });
        const Picture decoded = decodePng(png);
        // Stops here if the decoder refuses the file, since there would be no decoded size to
        // compare with.
        ASSERT_FALSE(decoded.empty());
        EXPECT_EQ(readPictureSize(png), (PictureSize{decoded.width(), decoded.height()}));
    }
}

TEST(LazyPictureHeader, FindsTheJpegFrameBehindMetadataAndFillBytes) {
    const Picture picture(21, 13, Rgba8{9, 8, 7, 255});
    const Bytes jpeg = encodeJpeg(picture, 80);
    // The fill case puts two extra 0xFF bytes before a comment segment of length 3, its two length
    // bytes and 'x'. The restart marker has no length field, so reading one after it would lose
    // the way.
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"plain", jpeg},
        {"large metadata", withSegmentFirst(jpeg, appSegment(20000))},
        {"fill bytes", withSegmentFirst(jpeg, {0xFF, 0xFF, 0xFF, 0xFE, 0, 3, 'x'})},
        {"restart marker", withSegmentFirst(jpeg, {0xFF, 0xD0})},
    };
    const std::filesystem::path file =
        std::filesystem::path(::testing::TempDir()) / ("lazy_header_" + std::to_string(::getpid()) + ".jpg");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Proves that the decoder accepts this variant before the header reader is held to the
        // same answer.
        ASSERT_EQ(decodeJpeg(c.bytes).width(), 21);
        EXPECT_EQ(readPictureSize(c.bytes), (PictureSize{21, 13}));
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before it is read back.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(c.bytes.data()), std::streamsize(c.bytes.size()));
        EXPECT_EQ(readPictureFileSize(file), (PictureSize{21, 13}));
    }
    std::filesystem::remove(file);
    EXPECT_EQ(readPictureSize(jpegFrame(0xC2, 640, 480)), (PictureSize{640, 480}));  // progressive
}

TEST(LazyPictureHeader, SaysNothingForHeadersTheDecodersWouldRefuse) {
    const Bytes png = makePng({.width = 5, .height = 7}, [](int, int, int) { return 0u; });
    const Bytes jpeg = encodeJpeg(Picture(4, 4, Rgba8{1, 2, 3, 255}));
    // A whole PNG header ends at byte 33, so the cut at 32 lacks the last checksum byte. The huge
    // height sets the top byte of the field to 0x7F, making 2130706439. The bad JPEG length is 1,
    // less than the two bytes the length field itself takes up.
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"not a picture", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"png signature only", Bytes(png.begin(), png.begin() + 8)},
        {"png header cut", Bytes(png.begin(), png.begin() + 32)},
        {"png header crc", pngWithIhdrByte(3, 9, false)},
        {"png zero width", pngWithIhdrByte(3, 0, true)},
        {"png huge height", pngWithIhdrByte(4, 0x7F, true)},
        {"png bad depth", pngWithIhdrByte(8, 3, true)},
        {"png bad colour", pngWithIhdrByte(9, 5, true)},
        {"png bad interlace", pngWithIhdrByte(12, 2, true)},
        {"jpeg soi only", Bytes(jpeg.begin(), jpeg.begin() + 3)},
        {"jpeg metadata cut", Bytes(jpeg.begin(), jpeg.begin() + 10)},
        {"jpeg scan before frame", {0xFF, 0xD8, 0xFF, 0xDA, 0, 2}},
        {"jpeg lossless", jpegFrame(0xC3, 10, 10)},
        {"jpeg arithmetic", jpegFrame(0xC9, 10, 10)},
        {"jpeg 12 bit", jpegFrame(0xC0, 10, 10, 12)},
        {"jpeg two components", jpegFrame(0xC0, 10, 10, 8, 2)},
        {"jpeg zero height", jpegFrame(0xC0, 10, 0)},
        {"jpeg too wide", jpegFrame(0xC0, kMaxPictureSide + 1, 10)},
        {"jpeg bad length", {0xFF, 0xD8, 0xFF, 0xE0, 0, 1, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readPictureSize(c.bytes), std::nullopt);
    }
    // A file that can't be opened gets the same answer as a refused header, not an exception.
    EXPECT_EQ(readPictureFileSize(std::filesystem::path(::testing::TempDir()) / "lazy_header_absent.png"),
              std::nullopt);
}

namespace {

// A picture resource that is a pipe froze the app in the header read; a folder is no picture.
TEST(LazyPictureHeader, APipeOrAFolderHasNoHeaderAndIsNotWaitedOn) {
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "lazy_header_not_files";
    // The folder name has no process id in it, so leftovers of an earlier run are cleared before
    // the pipe is made.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "folder.png");
    // The test never writes to the pipe, so a plain blocking read of it would have nothing to end
    // it.
    engine_test::makePipe(dir / "pipe.png");
    EXPECT_EQ(
        engine_test::readWithoutWaitingOn(dir / "pipe.png", [&] { return readPictureFileSize(dir / "pipe.png"); }),
        std::nullopt);
    // The folder carries a picture's extension, so the name alone can't rule it out.
    EXPECT_EQ(readPictureFileSize(dir / "folder.png"), std::nullopt);
    std::filesystem::remove_all(dir);
}

}  // namespace
