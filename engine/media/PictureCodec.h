// Reading and writing pictures: PNG and JPEG bytes to RGBA8 and back. Content and platform
// failures (corrupt, truncated or unsupported data, unreadable files) give an empty result and
// one warning naming the source; nothing here throws for bad input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "engine/media/Picture.h"

namespace engine {

enum class PictureFormat { Unknown, Png, Jpeg };

// Recognised by the leading signature bytes, not by a file name.
PictureFormat detectPictureFormat(std::span<const std::uint8_t> bytes);

// `source` names the data in the warning (a file or resource path); may be empty.
Picture decodePicture(std::span<const std::uint8_t> bytes, std::string_view source = {});
Picture decodePng(std::span<const std::uint8_t> bytes, std::string_view source = {});
Picture decodeJpeg(std::span<const std::uint8_t> bytes, std::string_view source = {});

// Reads the whole file and decodes it by its content. Only a regular file of at most
// kMaxPictureFileBytes is read (a folder, a pipe or a huge file gives an empty picture at once).
Picture loadPicture(const std::filesystem::path& file);

// Decodes straight into the caller's memory: `height` rows of `width` RGBA8 pixels, `pitch`
// bytes apart, for a picture known to be of that size (a texture's locked texels, say), with no
// buffer of its own. False, with one warning naming the source, when the data cannot be decoded
// or is of another size; the rows may then hold part of the picture.
bool decodePngInto(std::span<const std::uint8_t> bytes, int width, int height, std::uint8_t* target, std::size_t pitch,
                   std::string_view source = {});
// The same for a file of any format this reader knows (a JPEG is decoded whole, then copied).
bool loadPictureInto(const std::filesystem::path& file, int width, int height, std::uint8_t* target, std::size_t pitch);

// 8-bit RGBA PNG; empty bytes (with a warning) for an empty picture.
std::vector<std::uint8_t> encodePng(const Picture& picture);
// Baseline JPEG, quality 1..100 (clamped); alpha is dropped.
std::vector<std::uint8_t> encodeJpeg(const Picture& picture, int quality = 90);

// Largest width or height a decoder accepts; larger pictures are refused as content errors so
// that a damaged header cannot ask for gigabytes.
inline constexpr int kMaxPictureSide = 16384;
inline constexpr std::uint64_t kMaxPicturePixels = 64ull * 1024 * 1024;
// Largest picture file read: well above any camera's photo, far below what would strain memory.
inline constexpr std::size_t kMaxPictureFileBytes = 64u << 20;

}  // namespace engine
