// libFuzzer target: arbitrary bytes through the picture header reader and the PNG/JPEG decoders.
// Both must answer (a size or nothing, a picture or an empty one) without a crash or a sanitizer
// report; when the header reader names a size and the decoder succeeds, the two must agree. A
// decoded picture then goes the way of a picked profile picture: scaled down to its largest
// side, which must keep it within that side and not empty.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/core/Log.h"
#include "engine/media/PictureCodec.h"
#include "engine/media/PictureHeader.h"
#include "engine/media/PictureScale.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::setConsoleLevel(engine::LogLevel::Error);
        return true;
    }();
    (void)quiet;
    const std::span<const std::uint8_t> bytes(data, size);
    const auto header = engine::readPictureSize(bytes);
    const engine::Picture picture = engine::decodePicture(bytes);
    if (header && !picture.empty() && (picture.width() != header->width || picture.height() != header->height))
        __builtin_trap();
    if (!picture.empty()) {
        // A small side, so that even small inputs are scaled.
        const engine::Picture scaled = engine::scaledToFit(picture, 16);
        if (scaled.empty() || scaled.width() > 16 || scaled.height() > 16) __builtin_trap();
    }
    return 0;
}
