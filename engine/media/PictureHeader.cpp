#include "engine/media/PictureHeader.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <functional>

#include "engine/core/FileBytes.h"
#include "engine/media/PictureCodec.h"

namespace engine {
namespace {

// Fills `out` with the bytes at `offset`; false when the data ends first.
using ReadAt = std::function<bool(std::uint64_t offset, std::span<std::uint8_t> out)>;

std::uint32_t big32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}
std::uint16_t big16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] << 8 | p[1]); }

std::optional<PictureSize> acceptable(std::uint64_t width, std::uint64_t height) {
    if (width == 0 || height == 0 || width > kMaxPictureSide || height > kMaxPictureSide ||
        width * height > kMaxPicturePixels)
        return std::nullopt;
    return PictureSize{static_cast<int>(width), static_cast<int>(height)};
}

std::uint32_t crc32Of(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

bool validPngDepth(std::uint8_t color, std::uint8_t depth) {
    switch (color) {
        case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        case 2:
        case 4:
        case 6: return depth == 8 || depth == 16;
        default: return false;
    }
}

// Signature, then IHDR, which must come first: length 13, type, 13 bytes of body, CRC. The CRC is
// checked because libpng refuses a picture whose IHDR does not match it.
std::optional<PictureSize> readPng(const ReadAt& readAt) {
    std::array<std::uint8_t, 33> head{};
    if (!readAt(0, head)) return std::nullopt;
    const std::uint8_t* ihdr = head.data() + 8;
    if (big32(ihdr) != 13 || std::memcmp(ihdr + 4, "IHDR", 4) != 0) return std::nullopt;
    if (crc32Of(ihdr + 4, 17) != big32(ihdr + 21)) return std::nullopt;
    const std::uint8_t* body = ihdr + 8;
    const std::uint32_t width = big32(body);
    const std::uint32_t height = big32(body + 4);
    const std::uint8_t depth = body[8], color = body[9];
    if (!validPngDepth(color, depth) || body[10] != 0 || body[11] != 0 || body[12] > 1) return std::nullopt;
    // Sizes above 2^31 - 1 are invalid PNG; the limits below refuse them anyway.
    return acceptable(width, height);
}

// Walks the marker segments from SOI to the first frame header. Only baseline, extended and
// progressive Huffman frames are answered: other kinds (lossless, arithmetic, hierarchical) are
// rare enough to be left to the decoder to accept or refuse.
std::optional<PictureSize> readJpeg(const ReadAt& readAt) {
    std::uint64_t offset = 2;  // past FF D8
    // A file of nothing but metadata segments ends; a cap keeps a crafted file from looping long.
    for (int segment = 0; segment < 4096; ++segment) {
        std::array<std::uint8_t, 1> byte{};
        if (!readAt(offset, byte) || byte[0] != 0xFF) return std::nullopt;
        // Any number of fill bytes may precede a marker.
        do {
            ++offset;
            if (!readAt(offset, byte)) return std::nullopt;
        } while (byte[0] == 0xFF);
        const std::uint8_t marker = byte[0];
        ++offset;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA || marker == 0x00) return std::nullopt;
        std::array<std::uint8_t, 2> length{};
        if (!readAt(offset, length)) return std::nullopt;
        const std::uint16_t size = big16(length.data());
        if (size < 2) return std::nullopt;
        if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2) {
            std::array<std::uint8_t, 8> frame{};  // length, precision, height, width, components
            if (size < frame.size() || !readAt(offset, frame)) return std::nullopt;
            const std::uint8_t components = frame[7];
            if (frame[2] != 8 || (components != 1 && components != 3 && components != 4)) return std::nullopt;
            return acceptable(big16(frame.data() + 5), big16(frame.data() + 3));
        }
        if (marker >= 0xC3 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            return std::nullopt;  // another kind of frame
        offset += size;
    }
    return std::nullopt;
}

std::optional<PictureSize> readHeader(const ReadAt& readAt) {
    std::array<std::uint8_t, 8> signature{};
    if (readAt(0, std::span(signature).first(3)) && signature[0] == 0xFF && signature[1] == 0xD8 &&
        signature[2] == 0xFF)
        return readJpeg(readAt);
    if (readAt(0, signature) && detectPictureFormat(signature) == PictureFormat::Png) return readPng(readAt);
    return std::nullopt;
}

}  // namespace

std::optional<PictureSize> readPictureSize(std::span<const std::uint8_t> bytes) {
    return readHeader([bytes](std::uint64_t offset, std::span<std::uint8_t> out) {
        if (offset > bytes.size() || bytes.size() - offset < out.size()) return false;
        std::memcpy(out.data(), bytes.data() + offset, out.size());
        return true;
    });
}

std::optional<PictureSize> readPictureFileSize(const std::filesystem::path& file) {
    // The file whose header is read is the one the picture's body is read from later: a pipe or
    // a folder would wait or fail there, so it has no header either.
    const RegularFile in(file);
    if (in.fd() < 0) return std::nullopt;
    // Most reads are a byte or two apart; a small window saves a system call for each.
    std::array<std::uint8_t, 4096> window{};
    std::uint64_t windowStart = 0;
    std::size_t windowSize = 0;
    bool haveWindow = false;
    return readHeader([&](std::uint64_t offset, std::span<std::uint8_t> out) {
        if (!haveWindow || offset < windowStart || offset + out.size() > windowStart + windowSize) {
            ssize_t count;
            do {
                count = ::pread(in.fd(), window.data(), window.size(), static_cast<off_t>(offset));
            } while (count < 0 && errno == EINTR);
            if (count < 0) return false;
            windowStart = offset;
            windowSize = static_cast<std::size_t>(count);
            haveWindow = true;
            if (out.size() > windowSize) return false;
        }
        std::memcpy(out.data(), window.data() + (offset - windowStart), out.size());
        return true;
    });
}

}  // namespace engine
