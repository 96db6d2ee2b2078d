// JPEG through libjpeg(-turbo). libjpeg reports errors by calling error_exit, which must not
// return; ours longjmps back into the function that set the jump. As with PNG, everything the
// codec fills is reached through a context pointer and built before setjmp.

#include <cstdio>  // jpeglib.h needs FILE and size_t declared first

#include <jerror.h>
#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/media/PictureCodec.h"

namespace engine {
namespace {

struct JpegErrors {
    jpeg_error_mgr manager;  // first member: libjpeg hands back a pointer to it
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void onJpegError(j_common_ptr cinfo) {
    auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
    if (errors->message[0] == '\0') (*cinfo->err->format_message)(cinfo, errors->message);
    std::longjmp(errors->jump, 1);
}

// libjpeg answers a premature end of data with a warning and grey rows; a picture cut short is a
// damaged file for us, so that warning becomes an error. Other warnings (stray bytes between
// markers, common in camera files) leave a correct picture and are ignored.
void onJpegMessage(j_common_ptr cinfo, int level) {
    if (level == -1 && cinfo->err->msg_code == JWRN_JPEG_EOF) {
        auto* errors = reinterpret_cast<JpegErrors*>(cinfo->err);
        std::snprintf(errors->message, sizeof errors->message, "file is truncated");
        std::longjmp(errors->jump, 1);
    }
}

struct JpegReadContext {
    jpeg_decompress_struct cinfo;
    JpegErrors errors;
    std::span<const std::uint8_t> input;
    std::vector<std::uint8_t> pixels;
    int width = 0;
    int height = 0;
};

bool allocatePixels(JpegReadContext& context) noexcept {
    try {
        context.pixels.resize(static_cast<std::size_t>(context.width) * context.height * 4);
        return true;
    } catch (...) { return false; }
}

// Adobe writes CMYK inverted (0 = full ink); others write it plain.
void cmykToRgba(std::vector<std::uint8_t>& pixels, bool inverted) {
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        int c = pixels[i], m = pixels[i + 1], y = pixels[i + 2], k = pixels[i + 3];
        if (!inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        pixels[i] = static_cast<std::uint8_t>(c * k / 255);
        pixels[i + 1] = static_cast<std::uint8_t>(m * k / 255);
        pixels[i + 2] = static_cast<std::uint8_t>(y * k / 255);
        pixels[i + 3] = 255;
    }
}

bool decodeJpegInto(JpegReadContext* context) {
    jpeg_decompress_struct& cinfo = context->cinfo;
    cinfo.err = jpeg_std_error(&context->errors.manager);
    context->errors.manager.error_exit = onJpegError;
    context->errors.manager.emit_message = onJpegMessage;
    if (setjmp(context->errors.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, context->input.data(), static_cast<unsigned long>(context->input.size()));
    jpeg_read_header(&cinfo, TRUE);

    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(&cinfo);

    context->width = static_cast<int>(cinfo.output_width);
    context->height = static_cast<int>(cinfo.output_height);
    if (cinfo.output_width > static_cast<JDIMENSION>(kMaxPictureSide) ||
        cinfo.output_height > static_cast<JDIMENSION>(kMaxPictureSide) ||
        static_cast<std::uint64_t>(cinfo.output_width) * cinfo.output_height > kMaxPicturePixels) {
        std::snprintf(context->errors.message, sizeof context->errors.message, "picture is too large");
        std::longjmp(context->errors.jump, 1);
    }
    if (cinfo.output_components != 4 || !allocatePixels(*context)) {
        std::snprintf(context->errors.message, sizeof context->errors.message, "cannot convert to RGBA");
        std::longjmp(context->errors.jump, 1);
    }
    const std::size_t stride = static_cast<std::size_t>(context->width) * 4;
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = context->pixels.data() + cinfo.output_scanline * stride;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    if (cmyk) cmykToRgba(context->pixels, cinfo.saw_Adobe_marker);
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

struct JpegWriteContext {
    jpeg_compress_struct cinfo;
    JpegErrors errors;
    const Picture* picture = nullptr;
    int quality = 90;
    unsigned char* buffer = nullptr;  // malloc'd by libjpeg, freed by the caller
    unsigned long size = 0;
};

bool encodeJpegInto(JpegWriteContext* context) {
    jpeg_compress_struct& cinfo = context->cinfo;
    cinfo.err = jpeg_std_error(&context->errors.manager);
    context->errors.manager.error_exit = onJpegError;
    context->errors.manager.emit_message = [](j_common_ptr, int) {};
    if (setjmp(context->errors.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &context->buffer, &context->size);
    const Picture& picture = *context->picture;
    cinfo.image_width = static_cast<JDIMENSION>(picture.width());
    cinfo.image_height = static_cast<JDIMENSION>(picture.height());
    cinfo.input_components = 4;
    cinfo.in_color_space = JCS_EXT_RGBA;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, context->quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    const std::size_t stride = static_cast<std::size_t>(picture.width()) * 4;
    while (cinfo.next_scanline < cinfo.image_height) {
        // libjpeg's row type is not const, but compression only reads it.
        JSAMPROW row = const_cast<JSAMPROW>(picture.bytes().data() + cinfo.next_scanline * stride);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

}  // namespace

Picture decodeJpeg(std::span<const std::uint8_t> bytes, std::string_view source) {
    JpegReadContext context{};
    context.input = bytes;
    if (!decodeJpegInto(&context)) {
        Log::warning("Cannot decode JPEG " + std::string(source) + ": " + context.errors.message);
        return {};
    }
    return Picture(context.width, context.height, std::move(context.pixels));
}

std::vector<std::uint8_t> encodeJpeg(const Picture& picture, int quality) {
    if (picture.empty()) {
        Log::warning("Cannot encode an empty picture as JPEG");
        return {};
    }
    JpegWriteContext context{};
    context.picture = &picture;
    context.quality = std::clamp(quality, 1, 100);
    const bool ok = encodeJpegInto(&context);
    std::vector<std::uint8_t> out;
    if (ok) out.assign(context.buffer, context.buffer + context.size);
    std::free(context.buffer);
    if (!ok) Log::warning(std::string("Cannot encode JPEG: ") + context.errors.message);
    return out;
}

}  // namespace engine
