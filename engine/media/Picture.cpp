/*
 * Keeps RGBA8 pixels either in the picture's own vector or in a Deferred block that its copies
 * share. Reads go through pixelData(), which runs the stored decoder under the block's mutex when
 * no pixels are held; releaseDecodedPixels() drops them again, and decodeInto() writes to the
 * caller without filling the store. An edit first calls ownPixels(), which decodes if needed,
 * takes or copies the shared pixels and lets go of the block, so the change does not reach the
 * copies.
 */
#include "engine/media/Picture.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <stdexcept>

#include "engine/core/Log.h"

namespace engine {

struct Picture::Deferred {
    std::function<Picture()> decode;
    DirectDecode decodeInto;
    std::string source;
    // Guards the three members below. It is held while a decoder runs, so a second thread asking
    // for the same pixels waits and then finds them ready.
    std::mutex mutex;
    // Also true after a decode of the wrong size, when `pixels` holds zeros; the decoder is then
    // not tried again until a release.
    bool decoded = false;
    bool reported = false;             // the size mismatch is logged once, not at every decode
    std::vector<std::uint8_t> pixels;  // filled by the decode, emptied by releaseDecodedPixels
};

Picture Picture::deferred(int width, int height, std::function<Picture()> decode, std::string source,
                          DirectDecode decodeInto) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("Picture: a deferred picture needs a size");
    if (!decode) throw std::invalid_argument("Picture: a deferred picture needs a decoder");
    Picture picture;
    picture.width_ = width;
    picture.height_ = height;
    picture.deferred_ = std::make_shared<Deferred>();
    picture.deferred_->decode = std::move(decode);
    picture.deferred_->source = std::move(source);
    picture.deferred_->decodeInto = std::move(decodeInto);
    return picture;
}

bool Picture::decodeInto(std::uint8_t* target, std::size_t pitch) const {
    if (!deferred_ || !deferred_->decodeInto) return false;
    Deferred& deferred = *deferred_;
    std::lock_guard lock(deferred.mutex);
    if (deferred.decoded) return false;
    if (deferred.decodeInto(target, pitch)) return true;
    if (!deferred.reported)
        Log::warning("Picture " + deferred.source + " could not be decoded at its size " + std::to_string(width_) +
                     "x" + std::to_string(height_) + "; it stays transparent");
    deferred.reported = true;
    // A decoder that gave up may have left rows half written, so they are cleared. Only the width
    // * 4 picture bytes of a row are touched, not the gap up to `pitch`.
    for (int y = 0; y < height_; ++y) std::memset(target + std::size_t(y) * pitch, 0, std::size_t(width_) * 4);
    return true;
}

std::span<const std::uint8_t> Picture::pixelData() const {
    if (!deferred_) return pixels_;
    Deferred& deferred = *deferred_;
    std::lock_guard lock(deferred.mutex);
    if (deferred.decoded) return deferred.pixels;
    deferred.decoded = true;
    Picture decoded = deferred.decode();
    if (decoded.width_ == width_ && decoded.height_ == height_) {
        // decode() may itself return a deferred picture; ownedPixels() resolves that before the
        // vector is moved out.
        deferred.pixels = std::move(decoded).ownedPixels();
        return deferred.pixels;
    }
    // Whoever laid this picture out already relies on its size; transparent keeps that true.
    if (!deferred.reported)
        Log::warning("Picture " + deferred.source + " could not be decoded at its size " + std::to_string(width_) +
                     "x" + std::to_string(height_) + "; it stays transparent");
    deferred.reported = true;
    deferred.pixels.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
    return deferred.pixels;
}

bool Picture::releaseDecodedPixels() const {
    if (!deferred_) return false;
    Deferred& deferred = *deferred_;
    std::lock_guard lock(deferred.mutex);
    if (!deferred.decoded) return false;
    deferred.decoded = false;
    // clear() would keep the capacity; swapping with an empty temporary gives the memory back.
    std::vector<std::uint8_t>().swap(deferred.pixels);
    return true;
}

void Picture::ownPixels() {
    if (!deferred_) return;
    pixelData();
    // The last holder takes the decoded pixels; otherwise the copies keep theirs.
    if (deferred_.use_count() == 1)
        pixels_ = std::move(deferred_->pixels);
    else
        pixels_ = deferred_->pixels;
    // From here pixelData() returns `pixels_`, and this picture can no longer run the decoder.
    deferred_.reset();
}

std::vector<std::uint8_t> Picture::ownedPixels() && {
    ownPixels();
    return std::move(pixels_);
}

bool operator==(const Picture& a, const Picture& b) {
    if (a.width_ != b.width_ || a.height_ != b.height_) return false;
    // Either call may decode. Each releases its lock before returning, so comparing two copies
    // that share a block does not lock one mutex twice.
    const auto left = a.pixelData(), right = b.pixelData();
    return std::equal(left.begin(), left.end(), right.begin(), right.end());
}

Picture::Picture(int width, int height, Rgba8 fill) {
    // Checked before the multiplication below, where a negative side would turn into a huge
    // size_t.
    if (width < 0 || height < 0) throw std::invalid_argument("Picture: negative size");
    if (width == 0 || height == 0) return;
    width_ = width;
    height_ = height;
    pixels_.resize(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = fill.r;
        pixels_[i + 1] = fill.g;
        pixels_[i + 2] = fill.b;
        pixels_[i + 3] = fill.a;
    }
}

Picture::Picture(int width, int height, std::vector<std::uint8_t> pixels) {
    if (width < 0 || height < 0) throw std::invalid_argument("Picture: negative size");
    if (pixels.size() != static_cast<std::size_t>(width) * height * 4)
        throw std::invalid_argument("Picture: pixel bytes do not match width * height * 4");
    if (width == 0 || height == 0) return;
    width_ = width;
    height_ = height;
    pixels_ = std::move(pixels);
}

static void checkInside(int x, int y, int width, int height) {
    if (x < 0 || y < 0 || x >= width || y >= height) throw std::out_of_range("Picture: pixel outside the picture");
}

Rgba8 Picture::pixel(int x, int y) const {
    checkInside(x, y, width_, height_);
    const std::uint8_t* p = &pixelData()[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Picture::setPixel(int x, int y, Rgba8 value) {
    // Checked first, so a bad position throws before the picture is decoded or detached from its
    // copies.
    checkInside(x, y, width_, height_);
    ownPixels();
    ++generation_;
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = value.r;
    p[1] = value.g;
    p[2] = value.b;
    p[3] = value.a;
}

Picture Picture::cropped(int x, int y, int width, int height) const {
    const int left = std::clamp(x, 0, width_);
    const int top = std::clamp(y, 0, height_);
    // The far edges come from the unclamped x and y, so a part hanging over the left or top is cut
    // off, not shifted in: on a 100 x 80 picture, (-10, 70, 30, 30) runs from column 0 to 20 and
    // row 70 to 80, giving 20 x 10. The lower bound `left` keeps the width from going negative.
    const int right = std::clamp(x + std::max(width, 0), left, width_);
    const int bottom = std::clamp(y + std::max(height, 0), top, height_);
    if (right == left || bottom == top) return {};
    const int w = right - left;
    const int h = bottom - top;
    std::vector<std::uint8_t> out(static_cast<std::size_t>(w) * h * 4);
    const std::uint8_t* pixels = pixelData().data();
    for (int row = 0; row < h; ++row)
        std::memcpy(&out[static_cast<std::size_t>(row) * w * 4],
                    pixels + (static_cast<std::size_t>(top + row) * width_ + left) * 4,
                    static_cast<std::size_t>(w) * 4);
    return Picture(w, h, std::move(out));
}

}  // namespace engine
