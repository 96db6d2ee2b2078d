// RIFF/WAVE: the "fmt " chunk says how the "data" chunk's samples are laid out (little-endian).
// 8- and 16-bit integer samples stay 16-bit; deeper integers and floats become 32-bit floats so
// that no precision is thrown away before mixing.

#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/media/SoundDecoder.h"

namespace engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

std::uint16_t read16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
// Each byte is widened before shifting, because a top byte of 128 or more shifted by 24 would not
// fit a signed int. Bytes 44 AC 00 00 give 0xAC44, which is 44100.
std::uint32_t read32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Fields as read from the "fmt " chunk, checked only after the chunk loop. A stored rate of 2^31
// or more turns negative in sampleRate and is refused there.
struct WavFormat {
    std::uint16_t encoding = 0;
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    int blockAlign = 0;
};

SoundClip fail(const std::string& name, const char* why) {
    Log::warning("Cannot decode WAV " + name + ": " + why);
    return {};
}

}  // namespace

SoundClip decodeWav(std::span<const std::uint8_t> bytes, std::string name) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return fail(name, "not a RIFF/WAVE file");

    WavFormat format;
    bool haveFormat = false;
    std::span<const std::uint8_t> data;
    bool haveData = false;
    std::size_t at = 12;
    // Walks the chunks in whatever order they come; unknown ones are skipped, and fewer than 8
    // bytes left over are ignored.
    while (at + 8 <= bytes.size()) {
        const std::uint8_t* header = bytes.data() + at;
        const std::uint32_t size = read32(header + 4);
        at += 8;
        const std::size_t left = bytes.size() - at;
        // Comparing with what is left, rather than adding size to at, cannot overflow and keeps
        // the subspan and the field reads below in bounds.
        if (size > left) return fail(name, "file is truncated");
        if (std::memcmp(header, "data", 4) == 0) {
            // A view into the caller's bytes, not a copy. The samples are decoded after the loop,
            // so "data" may also come before "fmt ". If there are several, the last one counts.
            data = bytes.subspan(at, size);
            haveData = true;
        } else if (std::memcmp(header, "fmt ", 4) == 0) {
            // The fields read below end at byte 15, so 16 bytes are the least that will do.
            if (size < 16) return fail(name, "format chunk is too short");
            const std::uint8_t* f = bytes.data() + at;
            format.encoding = read16(f);
            format.channels = read16(f + 2);
            format.sampleRate = static_cast<int>(read32(f + 4));
            format.blockAlign = read16(f + 12);
            format.bitsPerSample = read16(f + 14);
            if (format.encoding == kFormatExtensible) {
                // The sub-format GUID starts with the plain format code.
                if (size < 40) return fail(name, "extensible format chunk is too short");
                // Replaces the extensible marker, so the checks below see plain PCM or float.
                format.encoding = read16(f + 24);
            }
            haveFormat = true;
        }
        // The size field leaves out the padding byte: a chunk of 5 bytes moves on by 6. Without
        // this the next header would be read one byte early.
        at += size + (size & 1u);  // chunks are padded to even sizes
    }
    if (!haveFormat) return fail(name, "no format chunk");
    if (!haveData) return fail(name, "no data chunk");
    if (format.channels <= 0 || format.sampleRate <= 0) return fail(name, "bad channel count or rate");

    const int bytesPerSample = format.bitsPerSample / 8;
    const bool integer = format.encoding == kFormatPcm && (format.bitsPerSample == 8 || format.bitsPerSample == 16 ||
                                                           format.bitsPerSample == 24 || format.bitsPerSample == 32);
    const bool floating = format.encoding == kFormatFloat && (format.bitsPerSample == 32 || format.bitsPerSample == 64);
    if (!integer && !floating) return fail(name, "unsupported sample encoding");
    // Samples must be tightly packed, since the loops below step by bytesPerSample: 16-bit stereo
    // needs 2 * 2 = 4. This also rules out a zero blockAlign before the division.
    if (format.blockAlign != bytesPerSample * format.channels) return fail(name, "bad block alignment");

    // A last partial frame (a cut-off write) is dropped rather than refusing the whole sound.
    const std::size_t frames = data.size() / static_cast<std::size_t>(format.blockAlign);
    // For 16-bit stereo, 10 data bytes give 2 frames and 4 samples, with 2 bytes left unread.
    const std::size_t count = frames * static_cast<std::size_t>(format.channels);
    const std::uint8_t* p = data.data();

    if (integer && format.bitsPerSample <= 16) {
        std::vector<std::int16_t> samples(count);
        for (std::size_t i = 0; i < count; ++i) {
            // 8-bit WAV samples are unsigned with silence at 128, deeper ones are signed. So 0
            // becomes -32768, 128 becomes 0 and 255 becomes 32512.
            if (format.bitsPerSample == 8)
                samples[i] = static_cast<std::int16_t>((static_cast<int>(p[i]) - 128) * 256);
            else
                samples[i] = static_cast<std::int16_t>(read16(p + 2 * i));
        }
        return SoundClip(std::move(name), format.sampleRate, format.channels, std::move(samples));
    }
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* s = p + i * static_cast<std::size_t>(bytesPerSample);
        if (floating && format.bitsPerSample == 32) {
            // The bits are assembled as an integer and copied over, since the data may not be
            // aligned for a float. Values outside -1 to 1 are kept as they are.
            const std::uint32_t bits = read32(s);
            float value;
            std::memcpy(&value, &bits, sizeof value);
            samples[i] = value;
        } else if (floating) {
            const std::uint64_t bits = read32(s) | (static_cast<std::uint64_t>(read32(s + 4)) << 32);
            double value;
            std::memcpy(&value, &bits, sizeof value);
            samples[i] = static_cast<float>(value);
        } else if (format.bitsPerSample == 24) {
            std::int32_t value = static_cast<std::int32_t>(s[0] | (s[1] << 8) | (s[2] << 16));
            // Extends the sign from bit 23: bytes FF FF FF read as 0xFFFFFF, and taking away
            // 0x1000000 leaves -1. Dividing by 2^23 then puts the range at -1.0 up to just below
            // 1.0.
            if (value & 0x800000) value -= 0x1000000;
            samples[i] = static_cast<float>(value) / 8388608.0f;
        } else {
            // The cast to a signed type must come before the conversion to float, or negative
            // samples would turn into large positive ones. The lowest value gives exactly -1.0.
            samples[i] = static_cast<float>(static_cast<std::int32_t>(read32(s))) / 2147483648.0f;
        }
    }
    // The SoundClip constructor cannot reject this layout: rate and channels were checked above,
    // and count is a multiple of the channels.
    return SoundClip(std::move(name), format.sampleRate, format.channels, std::move(samples));
}

}  // namespace engine
