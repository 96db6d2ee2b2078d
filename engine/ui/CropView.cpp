#include "engine/ui/CropView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/media/Picture.h"
#include "engine/media/PictureScale.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

// With automatic zoom the selection's longer side takes at least this share of the view's
// shorter side, up to this many times the fitted size.
constexpr float kAutoZoomShare = 0.6f;
constexpr float kAutoZoomMax = 4.0f;

constexpr int kOverlaySide = 512;
constexpr float kRingShare = 0.012f;  // of the ellipse's radius

float distance(Vector2 a, Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Dim outside the inscribed ellipse, a `ring` coloured band at its edge, clear inside; edges
// smoothed over about a pixel of the texture.
std::shared_ptr<const Picture> makeOvalOverlay(Color ring, float dim) {
    auto overlay = std::make_shared<Picture>(kOverlaySide, kOverlaySide);
    auto bytes = overlay->mutableBytes();
    const float half = kOverlaySide / 2.0f;
    const float pixel = 1.0f / half;
    const float ringInner = 1.0f - kRingShare * 2;
    const auto byte = [](float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    for (int y = 0; y < kOverlaySide; ++y)
        for (int x = 0; x < kOverlaySide; ++x) {
            const float dx = (x + 0.5f - half) / half, dy = (y + 0.5f - half) / half;
            const float r = std::sqrt(dx * dx + dy * dy);
            // Coverage of the ring and of the outside, each with a soft edge.
            const float outside = std::clamp((r - 1.0f) / pixel + 0.5f, 0.0f, 1.0f);
            const float band = std::clamp((r - ringInner) / pixel + 0.5f, 0.0f, 1.0f) * (1 - outside);
            const float alpha = band + outside * dim;
            const float white = alpha > 0 ? band / alpha : 0;
            std::uint8_t* px = bytes.data() + (static_cast<std::size_t>(y) * kOverlaySide + x) * 4;
            px[0] = byte(ring.r * white);
            px[1] = byte(ring.g * white);
            px[2] = byte(ring.b * white);
            px[3] = byte(alpha);
        }
    return overlay;
}

}  // namespace

bool CropView::open(std::shared_ptr<const Picture> picture, CropViewSettings settings, CropResult result) {
    if (open_) return false;
    if (!picture || picture->empty()) {
        Log::warning("The crop view has no picture to open");
        return false;
    }
    picture_ = std::move(picture);
    display_ = std::make_shared<const Picture>(scaledToFit(*picture_, kDisplaySide));
    {
        auto dimmed = std::make_shared<Picture>(*display_);
        for (auto it = dimmed->mutableBytes().begin(), end = dimmed->mutableBytes().end(); it != end; it += 4) {
            it[0] = static_cast<std::uint8_t>(it[0] * kDimShade);
            it[1] = static_cast<std::uint8_t>(it[1] * kDimShade);
            it[2] = static_cast<std::uint8_t>(it[2] * kDimShade);
        }
        dimmed_ = std::move(dimmed);
    }
    settings_ = settings;
    if (settings_.ovalSelection) ovalOverlay_ = makeOvalOverlay(color(), 1 - kDimShade);
    result_ = std::move(result);
    selection_.emplace(picture_->width(), picture_->height(), settings_.ratio);
    pointers_.clear();
    open_ = true;
    ++revision_;
    visibleChange();
    return true;
}

void CropView::confirm() { finish(true); }
void CropView::cancel() { finish(false); }

void CropView::finish(bool confirmed) {
    if (!open_) return;
    // Closed before the callback, so that a callback that opens the view again (or asks whether
    // it is open) sees it closed, and a second confirm from the same frame does nothing.
    open_ = false;
    std::shared_ptr<Picture> cropped;
    if (confirmed) {
        const Rect& r = selection_->rect();
        const int x = static_cast<int>(std::lround(r.x));
        const int y = static_cast<int>(std::lround(r.y));
        const int w = std::max(1, static_cast<int>(std::lround(r.width)));
        const int h = std::max(1, static_cast<int>(std::lround(r.height)));
        cropped = std::make_shared<Picture>(picture_->cropped(x, y, w, h));
    }
    CropResult result = std::move(result_);
    result_ = nullptr;
    std::shared_ptr<const Picture> original = std::move(picture_);
    picture_.reset();
    display_.reset();
    dimmed_.reset();
    ovalOverlay_.reset();
    selection_.reset();
    pointers_.clear();
    visibleChange();
    if (result) result(confirmed, std::move(original), std::move(cropped));
}

void CropView::onDestroy() {
    if (open_) finish(false);
}

void CropView::setSelection(Rect picturePixels) {
    if (!selection_) return;
    selection_->set(picturePixels);
    visibleChange();
}

void CropView::scaleSelection(float factor) {
    if (!selection_) return;
    selection_->scaleBy(factor);
    visibleChange();
}

Rect CropView::worldRect() const {
    if (auto* rect = RectTransform::of(node())) return rect->worldRect();
    return {};
}

float CropView::displayScale(const Rect& world) const {
    if (!picture_ || picture_->empty()) return 1;
    const float fit = std::min(world.width / static_cast<float>(picture_->width()),
                               world.height / static_cast<float>(picture_->height()));
    if (!settings_.autoZoom || !selection_) return fit;
    const Rect& s = selection_->rect();
    const float wanted = kAutoZoomShare * std::min(world.width, world.height) / std::max(s.width, s.height);
    return std::clamp(wanted, fit, fit * kAutoZoomMax);
}

Rect CropView::pictureRectOnCanvas(const Rect& world) const {
    if (!picture_) return {};
    const float scale = displayScale(world);
    const float w = static_cast<float>(picture_->width()) * scale;
    const float h = static_cast<float>(picture_->height()) * scale;
    // Centred; with automatic zoom centred on the selection, but never showing more empty view
    // than the picture leaves.
    auto place = [](float view, float size, float focus) {
        if (size <= view) return (view - size) / 2;
        return std::clamp(view / 2 - focus, view - size, 0.0f);
    };
    Vector2 focus{w / 2, h / 2};
    if (selection_) focus = {selection_->rect().center().x * scale, selection_->rect().center().y * scale};
    return {world.x + place(world.width, w, focus.x), world.y + place(world.height, h, focus.y), w, h};
}

Rect CropView::selectionRectOnCanvas(const Rect& world) const {
    if (!selection_) return {};
    const Rect shown = pictureRectOnCanvas(world);
    const float scale = displayScale(world);
    const Rect& s = selection_->rect();
    return {shown.x + s.x * scale, shown.y + s.y * scale, s.width * scale, s.height * scale};
}

void CropView::draw(std::vector<DrawCommand>& out, const Rect& world) {
    if (!open_ || !display_) return;
    const Rect shown = pictureRectOnCanvas(world);
    const Rect sel = selectionRectOnCanvas(world);

    // The picture dimmed, the selection's box of it at full light on top, and the frame: plain
    // pictures and panels, cheap for any renderer (no masks, little blending).
    DrawCommand image;
    image.kind = DrawKind::Image;
    image.rect = shown;
    image.picture = dimmed_.get();
    image.contentRevision = revision_;
    out.push_back(image);
    if (shown.width > 0 && shown.height > 0) {
        DrawCommand bright = image;
        bright.picture = display_.get();
        bright.rect = sel;
        bright.uv = {(sel.x - shown.x) / shown.width, (sel.y - shown.y) / shown.height, sel.width / shown.width,
                     sel.height / shown.height};
        out.push_back(bright);
    }
    auto panel = [&](DrawCommand cmd, float x0, float y0, float x1, float y1) {
        if (x1 <= x0 || y1 <= y0) return;
        cmd.rect = {x0, y0, x1 - x0, y1 - y0};
        out.push_back(cmd);
    };

    if (settings_.ovalSelection && ovalOverlay_) {
        // The square inside the ellipse is clear in the overlay: only the band around it is drawn.
        DrawCommand overlay;
        overlay.kind = DrawKind::Image;
        overlay.picture = ovalOverlay_.get();
        overlay.contentRevision = revision_;
        constexpr float a = 0.5f - 0.5f * 0.70710678f * (1 - 2 * kRingShare) + 0.005f;
        constexpr float b = 1 - a;
        auto piece = [&](float u0, float v0, float u1, float v1) {
            overlay.uv = {u0, v0, u1 - u0, v1 - v0};
            overlay.rect = {sel.x + sel.width * u0, sel.y + sel.height * v0, sel.width * (u1 - u0),
                            sel.height * (v1 - v0)};
            out.push_back(overlay);
        };
        piece(0, 0, 1, a);
        piece(0, b, 1, 1);
        piece(0, a, a, b);
        piece(b, a, 1, b);
        return;
    }
    DrawCommand frame;
    frame.kind = DrawKind::Panel;
    frame.color = color();
    const float f = kFrameWidth;
    panel(frame, sel.x - f, sel.y - f, sel.right() + f, sel.y);
    panel(frame, sel.x - f, sel.bottom(), sel.right() + f, sel.bottom() + f);
    panel(frame, sel.x - f, sel.y, sel.x, sel.bottom());
    panel(frame, sel.right(), sel.y, sel.right() + f, sel.bottom());
}

void CropView::onPointerDown(PointerEventData& data) {
    if (!open_) return;
    pointers_[data.pointerId] = data.position;
    if (pointers_.size() == 2)
        pinchDistance_ = distance(pointers_.begin()->second, std::next(pointers_.begin())->second);
}

void CropView::onPointerUp(PointerEventData& data) {
    pointers_.erase(data.pointerId);
    pinchDistance_ = 0;
}

void CropView::onBeginDrag(PointerEventData& data) {
    // The event system follows the begin with a drag carrying the same movement.
    if (open_) pointers_[data.pointerId] = data.position;
}

void CropView::onDrag(PointerEventData& data) {
    if (!open_ || !selection_) return;
    pointers_[data.pointerId] = data.position;
    if (pointers_.size() >= 2) {
        // Fingers apart make the picture bigger, that is, the selection smaller.
        const float now = distance(pointers_.begin()->second, std::next(pointers_.begin())->second);
        if (pinchDistance_ > 1 && now > 1) scaleSelection(pinchDistance_ / now);
        pinchDistance_ = now;
        return;
    }
    const float scale = displayScale(worldRect());
    if (scale <= 0) return;
    selection_->moveBy({data.delta.x / scale, data.delta.y / scale});
    visibleChange();
}

void CropView::onEndDrag(PointerEventData& data) {
    pointers_.erase(data.pointerId);
    pinchDistance_ = 0;
}

void CropView::onScroll(PointerEventData& data) {
    if (!open_ || data.scrollDelta == 0) return;
    // Wheel up (positive) zooms in on the picture: a smaller selection.
    scaleSelection(std::pow(kZoomStep, -data.scrollDelta));
}

}  // namespace engine::ui
