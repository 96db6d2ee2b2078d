// PNG through libpng's classic interface. libpng reports errors by longjmp; every C++ object the
// decoder fills lives in a context reached through a pointer and is constructed before setjmp,
// so a jump back never skips a destructor and never reads a stale register copy.

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/media/PictureCodec.h"
#include "engine/media/PngParallelEncoder.h"

namespace engine {
namespace {

struct PngReadContext {
    std::span<const std::uint8_t> input;
    std::size_t offset = 0;
    std::string error;
    std::vector<std::uint8_t> pixels;
    std::vector<png_bytep> rows;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    // Set for a decode straight into the caller's rows, which must be of this size.
    std::uint8_t* target = nullptr;
    std::size_t targetPitch = 0;
    png_uint_32 expectedWidth = 0;
    png_uint_32 expectedHeight = 0;
};

void onPngError(png_structp png, png_const_charp message) {
    auto* context = static_cast<std::string*>(png_get_error_ptr(png));
    if (context && context->empty()) *context = message ? message : "unknown error";
    png_longjmp(png, 1);
}

// Damaged ancillary chunks (a bad CRC on a text chunk...) are warnings in libpng; the picture
// itself is still fine, so they are not worth a log line.
void onPngWarning(png_structp, png_const_charp) {}

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* context = static_cast<PngReadContext*>(png_get_io_ptr(png));
    if (context->input.size() - context->offset < length) png_error(png, "file is truncated");
    std::memcpy(out, context->input.data() + context->offset, length);
    context->offset += length;
}

// Callbacks and code between setjmp and the end of a libpng call run inside libpng's C frames,
// which an exception must not cross: an allocation that fails there is reported as false and
// turned into a libpng error by the caller.
template <class F>
bool allocates(F&& allocate) noexcept {
    try {
        allocate();
        return true;
    } catch (...) { return false; }
}

// Points `rows` (one per row, already sized) at the rows of the RGBA `pixels`.
template <class Byte>
void pointRowsAt(std::vector<Byte*>& rows, Byte* pixels, std::size_t width) {
    for (std::size_t y = 0; y < rows.size(); ++y) rows[y] = pixels + y * width * 4;
}

bool allocateRows(PngReadContext& context) noexcept {
    return allocates([&] {
        if (!context.target) context.pixels.resize(static_cast<std::size_t>(context.width) * context.height * 4);
        context.rows.resize(context.height);
    });
}

// Returns false with context->error set. Only `context` is touched after setjmp.
bool decodePngInto(PngReadContext* context) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &context->error, onPngError, onPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);  // passes a null struct over
        context->error = "out of memory";
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_user_limits(png, kMaxPictureSide, kMaxPictureSide);
    // Flaws that leave the pixels intact (an ICC profile that does not match its colour space,
    // say) are only warnings: such files show fine everywhere else.
    png_set_benign_errors(png, 1);
    png_set_read_fn(png, context, readFromMemory);
    png_read_info(png, info);

    context->width = png_get_image_width(png, info);
    context->height = png_get_image_height(png, info);
    if (static_cast<std::uint64_t>(context->width) * context->height > kMaxPicturePixels)
        png_error(png, "picture is too large");
    if (context->target && (context->width != context->expectedWidth || context->height != context->expectedHeight))
        png_error(png, "picture is not of the size it was laid out at");

    const int colorType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    // Everything becomes 8-bit RGBA: palettes and low bit depths are expanded, tRNS becomes an
    // alpha channel, 16-bit samples are scaled (not truncated), grey is spread to RGB and an
    // opaque alpha is added where the file has none.
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (bitDepth == 16) png_set_scale_16(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(context->width) * 4)
        png_error(png, "unexpected row layout after conversion");

    if (!allocateRows(*context)) png_error(png, "out of memory");
    if (context->target) {
        for (std::size_t y = 0; y < context->rows.size(); ++y)
            context->rows[y] = context->target + y * context->targetPitch;
    } else {
        pointRowsAt(context->rows, context->pixels.data(), context->width);
    }
    png_read_image(png, context->rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

struct PngWriteContext {
    const Picture* picture = nullptr;
    std::vector<std::uint8_t> output;
    std::vector<png_const_bytep> rows;
    std::string error;
};

void writeToMemory(png_structp png, png_bytep data, png_size_t length) {
    auto* context = static_cast<PngWriteContext*>(png_get_io_ptr(png));
    if (!allocates([&] { context->output.insert(context->output.end(), data, data + length); }))
        png_error(png, "out of memory");
}

void flushNothing(png_structp) {}

bool encodePngInto(PngWriteContext* context) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &context->error, onPngError, onPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);  // passes a null struct over
        context->error = "out of memory";
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    const Picture& picture = *context->picture;
    png_set_write_fn(png, context, writeToMemory, flushNothing);
    // zlib's fast levels: on a full-screen photo, level 3 takes about a third of the time of the
    // default level for files some 10 % larger, a good trade for pictures saved while the user
    // waits (see bench/engine/media_codecs.cpp).
    png_set_compression_level(png, 3);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width()), static_cast<png_uint_32>(picture.height()), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    if (!allocates([&] { context->rows.resize(static_cast<std::size_t>(picture.height())); }))
        png_error(png, "out of memory");
    pointRowsAt(context->rows, picture.bytes().data(), static_cast<std::size_t>(picture.width()));
    png_write_image(png, const_cast<png_bytepp>(context->rows.data()));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

Picture decodePng(std::span<const std::uint8_t> bytes, std::string_view source) {
    PngReadContext context;
    context.input = bytes;
    if (!decodePngInto(&context)) {
        Log::warning("Cannot decode PNG " + std::string(source) + ": " + context.error);
        return {};
    }
    return Picture(static_cast<int>(context.width), static_cast<int>(context.height), std::move(context.pixels));
}

bool decodePngInto(std::span<const std::uint8_t> bytes, int width, int height, std::uint8_t* target, std::size_t pitch,
                   std::string_view source) {
    PngReadContext context;
    context.input = bytes;
    context.target = target;
    context.targetPitch = pitch;
    context.expectedWidth = static_cast<png_uint_32>(width);
    context.expectedHeight = static_cast<png_uint_32>(height);
    if (!decodePngInto(&context)) {
        Log::warning("Cannot decode PNG " + std::string(source) + ": " + context.error);
        return false;
    }
    return true;
}

std::vector<std::uint8_t> encodePng(const Picture& picture) {
    if (picture.empty()) {
        Log::warning("Cannot encode an empty picture as PNG");
        return {};
    }
    if (static_cast<std::uint64_t>(picture.width()) * static_cast<std::uint64_t>(picture.height()) >=
        kParallelPngPixels) {
        // A large picture is saved while the person waits: its compression goes over threads.
        const int threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
        std::vector<std::uint8_t> bytes = encodePngInStrips(picture, threads);
        if (!bytes.empty()) return bytes;
        // Out of threads or memory for the strips: the ordinary writer may still manage.
    }
    PngWriteContext context;
    context.picture = &picture;
    if (!encodePngInto(&context)) {
        Log::warning("Cannot encode PNG: " + context.error);
        return {};
    }
    return std::move(context.output);
}

}  // namespace engine
