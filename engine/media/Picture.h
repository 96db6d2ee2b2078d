// A decoded picture: RGBA8 pixels with straight (not premultiplied) alpha, rows top to bottom.
// What the image widgets draw, what cropping reads and writes and what the encoders store.
//
// A picture may be deferred: its size is known (from a file header) and its pixels are decoded on
// the first call that needs them, so that laying out a screen full of large pictures does not pay
// for pixels nothing may ever draw. Copies of a deferred picture share the one decode.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

class Picture {
public:
    // An empty picture (0 x 0): what a failed decode or load gives.
    Picture() = default;
    // A picture of this size, every pixel `fill` (transparent black unless given).
    Picture(int width, int height, Rgba8 fill = {});
    // Takes rows of RGBA8 pixels; `pixels` must hold exactly width * height * 4 bytes.
    Picture(int width, int height, std::vector<std::uint8_t> pixels);

    // A picture of this size whose pixels `decode` gives on first use, at most once, on whichever
    // thread asks first. A result of another size (a damaged body, a file gone or changed) is
    // logged once naming `source` and the picture stays transparent at its size.
    //
    // `decodeInto`, when given, decodes the same pixels straight into rows of the caller's (see
    // decodeInto below) and reports whether it managed.
    using DirectDecode = std::function<bool(std::uint8_t* target, std::size_t pitch)>;
    static Picture deferred(int width, int height, std::function<Picture()> decode, std::string source,
                            DirectDecode decodeInto = {});

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    explicit operator bool() const { return !empty(); }

    // The size the picture is laid out at, in canvas units: its pixel size unless it was drawn
    // at a reduced scale for a small window (a picture of half the pixels then counts 2 units a
    // pixel), so that screens look the same whichever set of pictures they were given.
    float unitWidth() const { return float(width_) * unitsPerPixel_; }
    float unitHeight() const { return float(height_) * unitsPerPixel_; }
    float unitsPerPixel() const { return unitsPerPixel_; }
    void setUnitsPerPixel(float units) { unitsPerPixel_ = units > 0 ? units : 1.0f; }

    // Row-major RGBA8, 4 * width bytes per row, no padding. For a deferred picture the span
    // stays valid until releaseDecodedPixels().
    std::span<const std::uint8_t> bytes() const { return pixelData(); }

    // A deferred picture forgets its decoded pixels (a renderer that has uploaded them calls
    // this); the next read decodes the file again. False, and nothing changes, for a picture
    // that owns its pixels or has not been decoded.
    bool releaseDecodedPixels() const;
    // For a deferred picture that holds no decoded pixels and has a direct decoder: writes its
    // pixels into `target` (height() rows of width() RGBA8 pixels, `pitch` bytes apart) and keeps
    // none, so that a renderer uploading it needs no buffer of its own. A failed decode leaves the
    // rows transparent (logged once, as for bytes()) and still counts as written. False, with the
    // target untouched, for any other picture: read bytes() then.
    bool decodeInto(std::uint8_t* target, std::size_t pitch) const;
    // Writable pixels; counts as an edit (see generation()).
    std::span<std::uint8_t> mutableBytes() {
        ownPixels();
        ++generation_;
        return pixels_;
    }
    // Bumped by every edit, so that a texture made from this picture knows to upload it again.
    std::uint64_t generation() const { return generation_; }
    // Names the pixel store without decoding it: a new picture at a reused address has another.
    const void* storageIdentity() const {
        return deferred_ ? static_cast<const void*>(deferred_.get()) : static_cast<const void*>(pixels_.data());
    }
    bool isDeferred() const { return deferred_ != nullptr; }

    Rgba8 pixel(int x, int y) const;
    void setPixel(int x, int y, Rgba8 value);

    // The part inside `x, y, width, height` (clamped to the picture); empty when nothing is left.
    Picture cropped(int x, int y, int width, int height) const;

    // Same size and pixels.
    friend bool operator==(const Picture& a, const Picture& b);

private:
    struct Deferred;

    // The pixels, decoding them first if they are deferred.
    std::span<const std::uint8_t> pixelData() const;
    // Before an edit: the pixels become this picture's own, not shared with its copies.
    void ownPixels();
    std::vector<std::uint8_t> ownedPixels() &&;

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;  // unused while deferred_ is set
    std::shared_ptr<Deferred> deferred_;
    std::uint64_t generation_ = 0;
    float unitsPerPixel_ = 1.0f;
};

}  // namespace engine
