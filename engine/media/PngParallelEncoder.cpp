/*
 * Turns a picture into the bytes of a PNG held in memory, sharing the filtering and compression
 * among threads. The picture is first scanned for transparency, which fixes the bytes per pixel
 * for every strip. Each thread then fills only its own Strip, and once all are joined the
 * compressed parts go into one IDAT chunk in row order. One failed strip makes the whole result
 * empty.
 */
#include "engine/media/PngParallelEncoder.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <system_error>
#include <thread>

namespace engine {

namespace {

// zlib's level 3: about as small as the default level on photos at a fraction of the time.
constexpr int kLevel = 3;

// Most significant byte first, as PNG and the zlib trailer require: 0x01020304 is appended as 1,
// 2, 3, 4.
void putBig32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

// The CRC covers the type and the body but not the length, so start is taken after the length is
// written. body may be null when size is 0, as for IEND.
void chunk(std::vector<std::uint8_t>& out, const char* type, const std::uint8_t* body, std::size_t size) {
    putBig32(out, static_cast<std::uint32_t>(size));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (size) out.insert(out.end(), body, body + size);
    putBig32(out, static_cast<std::uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

// The row range is set before the strip's thread starts and encodeStrip fills in the rest. ok
// stays false until the end, so an early return counts as failure.
struct Strip {
    int firstRow = 0, rows = 0;
    std::vector<std::uint8_t> filtered;  // filter byte + samples per row
    std::vector<std::uint8_t> deflated;
    std::size_t rawSize = 0;  // filtered bytes before deflating
    uLong adler = 1;
    bool ok = false;
};

// An exception leaving a worker thread would end the program, so running out of memory is turned
// into ok = false here.
void encodeStrip(const Picture& picture, bool rgb, bool last, Strip& strip) {
    try {
        const int width = picture.width();
        const std::size_t channels = rgb ? 3 : 4;
        const std::size_t rowBytes = 1 + channels * static_cast<std::size_t>(width);
        strip.filtered.resize(rowBytes * static_cast<std::size_t>(strip.rows));
        const auto pixels = picture.bytes();
        std::vector<std::uint8_t> prev(channels * static_cast<std::size_t>(width)), cur(prev.size());
        auto sampleRow = [&](int y, std::vector<std::uint8_t>& into) {
            const std::uint8_t* src = pixels.data() + static_cast<std::size_t>(y) * width * 4;
            if (!rgb) {
                std::memcpy(into.data(), src, into.size());
                return;
            }
            for (int x = 0; x < width; ++x) {
                into[static_cast<std::size_t>(x) * 3] = src[x * 4];
                into[static_cast<std::size_t>(x) * 3 + 1] = src[x * 4 + 1];
                into[static_cast<std::size_t>(x) * 3 + 2] = src[x * 4 + 2];
            }
        };
        // The "up" filter needs the row above, also across the strip's first row.
        if (strip.firstRow > 0) sampleRow(strip.firstRow - 1, prev);
        for (int r = 0; r < strip.rows; ++r) {
            const int y = strip.firstRow + r;
            sampleRow(y, cur);
            std::uint8_t* out = strip.filtered.data() + rowBytes * static_cast<std::size_t>(r);
            out[0] = 2;  // up
            // The top row has nothing above it, which the filter counts as zeros, so it is copied.
            // Elsewhere differences wrap modulo 256: 10 below 250 is stored as 16, and a reader
            // gets 250 + 16 = 266, which is 10 again.
            if (y == 0)
                std::memcpy(out + 1, cur.data(), cur.size());
            else
                for (std::size_t i = 0; i < cur.size(); ++i) out[1 + i] = static_cast<std::uint8_t>(cur[i] - prev[i]);
            std::swap(prev, cur);
        }
        // Kept apart because filtered is freed below, while adler32_combine still needs the
        // length.
        strip.rawSize = strip.filtered.size();
        strip.adler = adler32(1, strip.filtered.data(), static_cast<uInt>(strip.filtered.size()));

        z_stream z{};
        // Negative window bits give raw deflate with no zlib header or trailer, so the parts can
        // be laid end to end.
        if (deflateInit2(&z, kLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
        strip.deflated.resize(deflateBound(&z, static_cast<uLong>(strip.filtered.size())) + 16);
        z.next_in = strip.filtered.data();
        z.avail_in = static_cast<uInt>(strip.filtered.size());
        z.next_out = strip.deflated.data();
        z.avail_out = static_cast<uInt>(strip.deflated.size());
        // Only the last strip may finish the stream: a reader stops at the first final block.
        const int result = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
        const bool done = last ? result == Z_STREAM_END : (result == Z_OK && z.avail_in == 0);
        strip.deflated.resize(strip.deflated.size() - z.avail_out);
        deflateEnd(&z);
        // Swapping with an empty vector gives the memory back at once; clear() would keep the
        // capacity.
        std::vector<std::uint8_t>().swap(strip.filtered);
        strip.ok = done;
    } catch (const std::bad_alloc&) { strip.ok = false; }
}

bool opaque(const Picture& picture) {
    const auto bytes = picture.bytes();
    for (std::size_t i = 3; i < bytes.size(); i += 4)
        if (bytes[i] != 255) return false;
    return true;
}

}  // namespace

std::vector<std::uint8_t> encodePngInStrips(const Picture& picture, int threads) {
    if (picture.empty()) return {};
    const bool rgb = opaque(picture);
    const int height = picture.height();
    // At least 16 rows per strip when there are several: 40 rows and 8 threads give 2 strips, 10
    // rows give 1.
    const int count = std::clamp(threads, 1, std::max(1, height / 16));
    std::vector<Strip> strips(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Consecutive bounds meet, so no row is lost or doubled: 100 rows in 3 strips start at 0,
        // 33 and 66 with 33, 33 and 34 rows.
        strips[static_cast<std::size_t>(i)].firstRow = height * i / count;
        strips[static_cast<std::size_t>(i)].rows = height * (i + 1) / count - height * i / count;
    }
    try {
        std::vector<std::thread> workers;
        for (int i = 1; i < count; ++i)
            workers.emplace_back(encodeStrip, std::cref(picture), rgb, i == count - 1,
                                 std::ref(strips[static_cast<std::size_t>(i)]));
        encodeStrip(picture, rgb, count == 1, strips[0]);
        for (auto& worker : workers) worker.join();
    } catch (const std::system_error&) {
        return {};  // no thread to be had
    }

    std::vector<std::uint8_t> out;
    try {
        static const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        out.insert(out.end(), signature, signature + 8);
        std::vector<std::uint8_t> ihdr;
        putBig32(ihdr, static_cast<std::uint32_t>(picture.width()));
        putBig32(ihdr, static_cast<std::uint32_t>(height));
        // Bit depth 8, colour type 2 (RGB) or 6 (RGBA), then the standard compression and filter
        // methods and no interlacing.
        ihdr.insert(ihdr.end(), {8, static_cast<std::uint8_t>(rgb ? 2 : 6), 0, 0, 0});
        chunk(out, "IHDR", ihdr.data(), ihdr.size());

        std::vector<std::uint8_t> stream{0x78, 0x5E};  // deflate, 32 KiB window, level "fast" hint
        uLong adler = 1;
        for (const Strip& strip : strips) {
            if (!strip.ok) return {};
            stream.insert(stream.end(), strip.deflated.begin(), strip.deflated.end());
            // Must run in strip order, since the combined checksum depends on which bytes come
            // first.
            adler = adler32_combine(adler, strip.adler, static_cast<z_off_t>(strip.rawSize));
        }
        putBig32(stream, static_cast<std::uint32_t>(adler));
        chunk(out, "IDAT", stream.data(), stream.size());
        chunk(out, "IEND", nullptr, 0);
    } catch (const std::bad_alloc&) { return {}; }
    return out;
}

}  // namespace engine
