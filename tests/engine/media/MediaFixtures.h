// Builders for the media tests' input files, made in the tests instead of shipped: WAV files with
// known frames, and PNG files assembled chunk by chunk with zlib, independently of the engine's
// own encoder, in every colour type, bit depth and with Adam7 interlacing.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace media_test {

using Bytes = std::vector<std::uint8_t>;

// Low byte first, as WAV wants it; bits above 16 are dropped. 0x1234 becomes 34 12.
inline void put16(Bytes& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void put32(Bytes& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}
// High byte first, as PNG wants it: 5 becomes 0, 0, 0, 5.
inline void putBig32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// ---- WAV --------------------------------------------------------------------------------------

struct WavLayout {
    // Tests fill this struct by position, as in {1, 16, 1, 22050}, so the field order matters.
    // Float data needs 32 or 64 bits: makeWav writes eight-byte doubles for encoding 3 at a size
    // other than 32.
    std::uint16_t encoding = 1;  // 1 integer PCM, 3 float
    int bits = 16;
    int channels = 1;
    int rate = 8000;
    bool extensible = false;      // WAVE_FORMAT_EXTENSIBLE header around the same encoding
    bool listChunkFirst = false;  // an unrelated odd-sized chunk before "fmt " (tests padding)
};

// `sample(frame, channel)` in -1..1; written at the layout's encoding.
inline Bytes makeWav(const WavLayout& layout, std::int64_t frames,
                     const std::function<double(std::int64_t, int)>& sample) {
    Bytes data;
    const int bytesPerSample = layout.bits / 8;
    for (std::int64_t f = 0; f < frames; ++f)
        for (int c = 0; c < layout.channels; ++c) {
            // Samples are interleaved: all channels of a frame come before the next frame.
            const double s = sample(f, c);
            if (layout.encoding == 3 && layout.bits == 32) {
                const float v = static_cast<float>(s);
                std::uint32_t bits;
                // Copies the bit pattern of the float; a cast would convert its value instead.
                std::memcpy(&bits, &v, 4);
                put32(data, bits);
            } else if (layout.encoding == 3) {
                std::uint64_t bits;
                std::memcpy(&bits, &s, 8);
                // Low half first, which keeps the whole double little-endian.
                put32(data, static_cast<std::uint32_t>(bits));
                put32(data, static_cast<std::uint32_t>(bits >> 32));
            } else if (layout.bits == 8) {
                // 8-bit WAV samples are unsigned with silence at 128: -1 gives 1, 0 gives 128 and
                // 1 gives 255.
                data.push_back(static_cast<std::uint8_t>(128 + static_cast<int>(s * 127)));
            } else {
                // The largest positive value, 32767 for 16 bits, scales both signs, so -1 becomes
                // -32767 and nothing overflows.
                const double scale = static_cast<double>((1ll << (layout.bits - 1)) - 1);
                const auto v = static_cast<std::int64_t>(s * scale);
                for (int b = 0; b < bytesPerSample; ++b) data.push_back(static_cast<std::uint8_t>(v >> (8 * b)));
            }
        }
    Bytes fmt;
    // An extensible header shows 0xFFFE here and carries the real encoding further down, at the
    // start of its sub-format.
    put16(fmt, layout.extensible ? 0xFFFE : layout.encoding);
    put16(fmt, static_cast<std::uint32_t>(layout.channels));
    put32(fmt, static_cast<std::uint32_t>(layout.rate));
    // Bytes per second: 22050 mono frames of 16 bits make 44100.
    put32(fmt, static_cast<std::uint32_t>(layout.rate * layout.channels * bytesPerSample));
    put16(fmt, static_cast<std::uint32_t>(layout.channels * bytesPerSample));
    put16(fmt, static_cast<std::uint32_t>(layout.bits));
    if (layout.extensible) {
        // The extension takes 22 bytes: valid bits (2), channel mask (4) and the sub-format GUID
        // (16).
        put16(fmt, 22);
        put16(fmt, static_cast<std::uint32_t>(layout.bits));
        put32(fmt, 0);  // channel mask
        put16(fmt, layout.encoding);
        // The GUID is the two encoding bytes just written followed by these 14 fixed ones.
        static const std::uint8_t guidTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                  0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        fmt.insert(fmt.end(), guidTail, guidTail + 14);
    }
    Bytes out = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'};
    if (layout.listChunkFirst) {
        out.insert(out.end(), {'L', 'I', 'S', 'T'});
        // The size leaves out the pad byte, so a reader must round 3 up to 4 to find the next
        // chunk.
        put32(out, 3);
        out.insert(out.end(), {'a', 'b', 'c', 0});  // three bytes and the pad byte
    }
    out.insert(out.end(), {'f', 'm', 't', ' '});
    put32(out, static_cast<std::uint32_t>(fmt.size()));
    out.insert(out.end(), fmt.begin(), fmt.end());
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(out, static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    // The RIFF size excludes the first eight bytes, the tag and the size field itself. It is known
    // only now, so zeros held its place.
    const auto riffSize = static_cast<std::uint32_t>(out.size() - 8);
    std::memcpy(out.data() + 4, &riffSize, 4);  // little-endian host
    return out;
}

// ---- PNG --------------------------------------------------------------------------------------

enum PngColor : std::uint8_t { Gray = 0, Rgb = 2, Palette = 3, GrayAlpha = 4, Rgba = 6 };

// Samples per pixel as stored in the file. A palette pixel counts as one, its index, though it
// decodes to a full colour.
inline int channelsOf(PngColor color) {
    switch (color) {
        case Gray: return 1;
        case Rgb: return 3;
        case Palette: return 1;
        case GrayAlpha: return 2;
        case Rgba: return 4;
    }
    // Reached only for a value outside the enumerators.
    return 0;
}

// The length counts the body alone, while the checksum covers type and body but not the length.
// `type` must have at least four characters.
inline void putChunk(Bytes& out, const char* type, const Bytes& body) {
    putBig32(out, static_cast<std::uint32_t>(body.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    const auto crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
    putBig32(out, static_cast<std::uint32_t>(crc));
}

struct PngLayout {
    int width = 1, height = 1;
    PngColor color = Rgba;
    int depth = 8;
    bool interlaced = false;
    // This chunk and the next are written whenever they are not empty, whatever the colour type; a
    // palette picture needs this one.
    Bytes palette;       // PLTE body (RGB triples)
    Bytes transparency;  // tRNS body, as the colour type defines it
};

// `sample(x, y, channel)` is the raw sample value at the layout's depth (a palette index for
// palette pictures). Rows are written unfiltered (filter type 0).
inline Bytes makePng(const PngLayout& layout, const std::function<std::uint32_t(int, int, int)>& sample) {
    const int channels = channelsOf(layout.color);
    // Packs one pass: the pixels from (x0, y0) on, dx and dy apart. A picture without interlacing
    // is the single pass 0, 0, 1, 1.
    auto packImage = [&](int x0, int y0, int dx, int dy, Bytes& raw) {
        for (int y = y0; y < layout.height; y += dy) {
            // A pass without columns must add nothing, not even filter bytes. In a picture 3 wide,
            // the pass starting at x = 4 is such a case.
            if (x0 >= layout.width) return;
            raw.push_back(0);
            std::uint32_t acc = 0;
            int bitsInAcc = 0;
            for (int x = x0; x < layout.width; x += dx)
                for (int c = 0; c < channels; ++c) {
                    const std::uint32_t v = sample(x, y, c);
                    if (layout.depth == 16) {
                        raw.push_back(static_cast<std::uint8_t>(v >> 8));
                        raw.push_back(static_cast<std::uint8_t>(v));
                    } else if (layout.depth == 8) {
                        raw.push_back(static_cast<std::uint8_t>(v));
                    } else {
                        // Earlier samples go to the higher bits: at depth 4, samples 1 and 2 make
                        // 0x12. A value too large for the depth would spill into its neighbour.
                        // Depths 1, 2 and 4 divide 8, so the count hits 8 exactly.
                        acc = (acc << layout.depth) | v;
                        bitsInAcc += layout.depth;
                        if (bitsInAcc == 8) {
                            raw.push_back(static_cast<std::uint8_t>(acc));
                            acc = 0;
                            bitsInAcc = 0;
                        }
                    }
                }
            // Rows end on a byte boundary, with leftover bits moved to the top: five 1-bit samples
            // 10101 become 0xA8.
            if (bitsInAcc > 0) raw.push_back(static_cast<std::uint8_t>(acc << (8 - bitsInAcc)));
        }
    };
    Bytes raw;
    if (!layout.interlaced) {
        packImage(0, 0, 1, 1, raw);
    } else {
        // The seven Adam7 passes as x0, y0, dx, dy, in the order the format wants them.
        static const int pass[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                       {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
        for (const auto& p : pass) packImage(p[0], p[1], p[2], p[3], raw);
    }
    // Goes in as the room available and comes back from compress as the bytes used, hence the
    // second resize.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    Bytes packed(packedSize);
    compress(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()));
    packed.resize(packedSize);

    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes ihdr;
    putBig32(ihdr, static_cast<std::uint32_t>(layout.width));
    putBig32(ihdr, static_cast<std::uint32_t>(layout.height));
    // The two zeros are the compression and filter methods, for which PNG defines no other value.
    ihdr.insert(ihdr.end(), {static_cast<std::uint8_t>(layout.depth), layout.color, 0, 0,
                             static_cast<std::uint8_t>(layout.interlaced ? 1 : 0)});
    putChunk(out, "IHDR", ihdr);
    // PNG requires the palette before the transparency, and both before the pixel data.
    if (!layout.palette.empty()) putChunk(out, "PLTE", layout.palette);
    if (!layout.transparency.empty()) putChunk(out, "tRNS", layout.transparency);
    putChunk(out, "IDAT", packed);
    putChunk(out, "IEND", {});
    return out;
}

}  // namespace media_test
