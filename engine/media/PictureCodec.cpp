/*
 * Turns picture files and byte buffers into RGBA8 pixels, choosing the decoder by the leading
 * bytes. loadPicture() reads a file and hands its bytes to decodePicture(), which returns a new
 * picture. loadPictureInto() fills the caller's rows instead: a PNG is decoded there directly,
 * while other data goes through decodePicture() and is copied once its size has been checked.
 */
#include "engine/media/PictureCodec.h"

#include <cstring>
#include <string>

#include "engine/core/FileBytes.h"
#include "engine/core/Log.h"

namespace engine {

PictureFormat detectPictureFormat(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() >= sizeof png && std::memcmp(bytes.data(), png, sizeof png) == 0) return PictureFormat::Png;
    // FF D8 is the start-of-image marker and the third FF begins the marker after it; the size
    // test keeps short input from being read past its end.
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return PictureFormat::Jpeg;
    return PictureFormat::Unknown;
}

Picture decodePicture(std::span<const std::uint8_t> bytes, std::string_view source) {
    switch (detectPictureFormat(bytes)) {
        case PictureFormat::Png: return decodePng(bytes, source);
        case PictureFormat::Jpeg: return decodeJpeg(bytes, source);
        case PictureFormat::Unknown: break;
    }
    Log::warning("Picture is neither PNG nor JPEG: " + std::string(source));
    return {};
}

Picture loadPicture(const std::filesystem::path& file) {
    std::vector<std::uint8_t> bytes;
    if (const FileRead read = readFileBytes(file, kMaxPictureFileBytes, bytes); !read.ok()) {
        Log::warning("Cannot read picture file: " + read.describe(file, kMaxPictureFileBytes));
        return {};
    }
    return decodePicture(bytes, file.string());
}

bool loadPictureInto(const std::filesystem::path& file, int width, int height, std::uint8_t* target,
                     std::size_t pitch) {
    std::vector<std::uint8_t> bytes;
    if (const FileRead read = readFileBytes(file, kMaxPictureFileBytes, bytes); !read.ok()) {
        Log::warning("Cannot read picture file: " + read.describe(file, kMaxPictureFileBytes));
        return false;
    }
    if (detectPictureFormat(bytes) == PictureFormat::Png)
        return decodePngInto(bytes, width, height, target, pitch, file.string());
    const Picture picture = decodePicture(bytes, file.string());
    // Nothing is logged here because decodePicture() has already warned.
    if (picture.empty()) return false;
    if (picture.width() != width || picture.height() != height) {
        Log::warning("Picture " + file.string() + " is not of the size it was laid out at");
        return false;
    }
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // Copied row by row because `pitch` may exceed the row: at width 100 and pitch 512, each row
    // gets 400 bytes and the last 112 stay as they were.
    for (int y = 0; y < height; ++y)
        std::memcpy(target + static_cast<std::size_t>(y) * pitch, picture.bytes().data() + y * row, row);
    return true;
}

}  // namespace engine
