// libFuzzer target: arbitrary bytes through the picture header reader and the PNG/JPEG decoders.
// Both must answer (a size or nothing, a picture or an empty one) without a crash or a sanitizer
// report; when the header reader names a size and the decoder succeeds, the two must agree.
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/core/Log.h"
#include "engine/media/PictureCodec.h"
#include "engine/media/PictureHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::setConsoleLevel(engine::LogLevel::Error);
        return true;
    }();
    (void)quiet;
    const std::span<const std::uint8_t> bytes(data, size);
    const auto header = engine::readPictureSize(bytes);
    const engine::Picture picture = engine::decodePicture(bytes);
    if (header && !picture.empty() &&
        (picture.width() != header->width || picture.height() != header->height))
        __builtin_trap();
    return 0;
}
