// Turning a picture's RGBA pixels into the renderer's ARGB8888 texels, in one pass over the
// picture and straight into the texture's memory:
// - at a smaller size when the picture is drawn smaller than it is (an area average, weighted
//   by alpha so that transparent neighbours never darken an edge), so the renderer copies
//   instead of scaling on every frame;
// - with the colour of the nearest visible texels bled into fully transparent ones, so that the
//   renderer's linear filtering does not draw a dark fringe around soft edges;
// - noting whether every texel is opaque, so the picture can be drawn without blending.
#pragma once

#include <cstdint>
#include <span>

namespace engine::sdl {

struct UploadResult {
    bool opaque = true;
};

// `source` holds sourceWidth * sourceHeight RGBA8 pixels; `target` has room for targetHeight
// rows of `targetPitch` bytes. The target size must not exceed the source size.
UploadResult uploadPixels(std::span<const std::uint8_t> source, int sourceWidth, int sourceHeight, std::uint8_t* target,
                          int targetPitch, int targetWidth, int targetHeight);
// The same at the same size for texels that already hold the picture's RGBA8 pixels (decoded
// straight into the texture): converted where they are.
UploadResult convertInPlace(std::uint8_t* texels, int pitch, int width, int height);

}  // namespace engine::sdl
