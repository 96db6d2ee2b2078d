// PNG writing for large pictures, with the compression spread over threads: the rows are cut
// into strips, each strip is filtered (the "up" filter) and deflated on its own thread into
// one part of a single zlib stream (each part but the last ends on a byte boundary with an
// empty stored block, as parallel gzip writers do), and the parts are joined with a combined
// checksum. The file is an ordinary PNG any reader takes. Opaque pictures are written as RGB.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/media/Picture.h"

namespace engine {

// Empty on failure (out of memory, a zlib error), with nothing logged: the caller reports it.
std::vector<std::uint8_t> encodePngInStrips(const Picture& picture, int threads);

// Pictures from this many pixels up are worth the threads.
inline constexpr std::uint64_t kParallelPngPixels = 512 * 1024;

}  // namespace engine
