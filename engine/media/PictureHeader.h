// A picture's width and height read from the first bytes of its file (PNG IHDR, JPEG SOFn) without
// decoding its pixels, so that a picture can be laid out long before anything draws it.
//
// Only headers that the decoders will accept are answered; anything unusual (an unknown or
// unsupported variant, a damaged or truncated header, a size the decoders refuse) gives nothing,
// and the caller decodes the file the ordinary way, which reports the problem.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

namespace engine {

struct PictureSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const PictureSize&, const PictureSize&) = default;
};

std::optional<PictureSize> readPictureSize(std::span<const std::uint8_t> bytes);

// Reads only as much of the file as the header needs (JPEG metadata segments are skipped, not
// read). Logs nothing.
std::optional<PictureSize> readPictureFileSize(const std::filesystem::path& file);

}  // namespace engine
