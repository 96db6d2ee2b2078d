#include "engine/ui/CropView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/media/Picture.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

// With automatic zoom the selection's longer side takes at least this share of the view's
// shorter side, up to this many times the fitted size.
constexpr float kAutoZoomShare = 0.6f;
constexpr float kAutoZoomMax = 4.0f;

float distance(Vector2 a, Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

} // namespace

bool CropView::open(std::shared_ptr<const Picture> picture, CropViewSettings settings, CropResult result) {
    if (open_) return false;
    if (!picture || picture->empty()) {
        Log::warning("The crop view has no picture to open");
        return false;
    }
    picture_ = std::move(picture);
    settings_ = settings;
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
    if (!open_ || !picture_) return;
    const Rect shown = pictureRectOnCanvas(world);
    const Rect sel = selectionRectOnCanvas(world);
    const DrawKind clip = settings_.ovalSelection ? DrawKind::PushOvalMask : DrawKind::PushClip;

    DrawCommand image;
    image.kind = DrawKind::Image;
    image.rect = shown;
    image.picture = picture_.get();
    image.contentRevision = revision_;

    // The whole picture dimmed, a white frame just outside the selection, and the selection at
    // full brightness on top: three layers, no render target.
    DrawCommand dimmed = image;
    dimmed.color = {kDimShade, kDimShade, kDimShade, 1};
    out.push_back(dimmed);

    DrawCommand push;
    push.kind = clip;
    push.rect = {sel.x - kFrameWidth, sel.y - kFrameWidth, sel.width + 2 * kFrameWidth, sel.height + 2 * kFrameWidth};
    out.push_back(push);
    DrawCommand frame;
    frame.kind = DrawKind::Panel;
    frame.rect = push.rect;
    frame.color = color();
    out.push_back(frame);
    DrawCommand pop;
    pop.kind = DrawKind::PopClip;
    out.push_back(pop);

    push.rect = sel;
    out.push_back(push);
    image.color = {1, 1, 1, 1};
    out.push_back(image);
    out.push_back(pop);
}

void CropView::onPointerDown(PointerEventData& data) {
    if (!open_) return;
    pointers_[data.pointerId] = data.position;
    if (pointers_.size() == 2) pinchDistance_ = distance(pointers_.begin()->second, std::next(pointers_.begin())->second);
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
