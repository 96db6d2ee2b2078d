// OGG Vorbis through vorbisfile, read from memory. Decoded to 16-bit samples; the frame count is
// what actually decoded, so the clip's length is exact even when the stream's own total is off.

#define OV_EXCLUDE_STATIC_CALLBACKS  // the unused static callback tables would warn
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/media/SoundDecoder.h"

namespace engine {
namespace {

struct MemoryStream {
    std::span<const std::uint8_t> bytes;
    std::size_t offset = 0;
};

size_t readMemory(void* out, size_t size, size_t count, void* source) {
    auto* stream = static_cast<MemoryStream*>(source);
    if (size == 0) return 0;
    const std::size_t wanted = size * count;
    const std::size_t n = std::min(wanted, stream->bytes.size() - stream->offset) / size * size;
    std::memcpy(out, stream->bytes.data() + stream->offset, n);
    stream->offset += n;
    return n / size;
}

int seekMemory(void* source, ogg_int64_t offset, int whence) {
    auto* stream = static_cast<MemoryStream*>(source);
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR)
        base = static_cast<ogg_int64_t>(stream->offset);
    else if (whence == SEEK_END)
        base = static_cast<ogg_int64_t>(stream->bytes.size());
    else if (whence != SEEK_SET)
        return -1;
    const ogg_int64_t target = base + offset;
    if (target < 0 || target > static_cast<ogg_int64_t>(stream->bytes.size())) return -1;
    stream->offset = static_cast<std::size_t>(target);
    return 0;
}

long tellMemory(void* source) { return static_cast<long>(static_cast<MemoryStream*>(source)->offset); }

SoundClip fail(const std::string& name, const std::string& why) {
    Log::warning("Cannot decode OGG Vorbis " + name + ": " + why);
    return {};
}

}  // namespace

SoundClip decodeOggVorbis(std::span<const std::uint8_t> bytes, std::string name) {
    MemoryStream stream{bytes, 0};
    OggVorbis_File file;
    const ov_callbacks callbacks{readMemory, seekMemory, nullptr, tellMemory};
    if (const int status = ov_open_callbacks(&stream, &file, nullptr, 0, callbacks); status < 0)
        return fail(name, "not a Vorbis stream (error " + std::to_string(status) + ")");

    const vorbis_info* info = ov_info(&file, -1);
    if (!info || info->channels <= 0 || info->rate <= 0) {
        ov_clear(&file);
        return fail(name, "bad stream header");
    }
    const int channels = info->channels;
    const long rate = info->rate;

    std::vector<std::int16_t> samples;
    // The stream's own total only sizes the buffer; a damaged header must not make it huge.
    if (const ogg_int64_t total = ov_pcm_total(&file, -1); total > 0 && total < (ogg_int64_t{1} << 26))
        samples.reserve(static_cast<std::size_t>(total) * static_cast<std::size_t>(channels));
    char buffer[16384];
    int section = 0;
    for (;;) {
        const long got = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section);
        if (got == 0) break;
        if (got == OV_HOLE) continue;  // a gap in the data: the next page decodes again
        if (got < 0) {
            ov_clear(&file);
            return fail(name, "damaged stream (error " + std::to_string(got) + ")");
        }
        const vorbis_info* now = ov_info(&file, section);
        if (!now || now->channels != channels || now->rate != rate) {
            ov_clear(&file);
            return fail(name, "chained streams with different layouts");
        }
        const std::size_t count = static_cast<std::size_t>(got) / 2;
        const std::size_t start = samples.size();
        samples.resize(start + count);
        std::memcpy(samples.data() + start, buffer, count * 2);
    }
    ov_clear(&file);
    // ov_read hands out whole frames; anything else means the library misbehaved.
    samples.resize(samples.size() / static_cast<std::size_t>(channels) * static_cast<std::size_t>(channels));
    return SoundClip(std::move(name), static_cast<int>(rate), channels, std::move(samples));
}

}  // namespace engine
