/*
 * Keeps a sprite and its display settings, and turns them into at most one draw command per call
 * of draw. Setters report a visible change only when a value really differs, and setSprite also
 * asks for a new layout when the natural size changes. That natural size serves layout,
 * setNativeSize and the aspect fit alike.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/media/Picture.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// The smaller ratio makes both sides fit: 50 x 50 in 200 x 100 scales by 2 to 100 x 100, inset 50
// on the left. Empty sizes return `world` unchanged, which also avoids dividing by zero.
Rect fitPreservingAspect(const Rect& world, Vector2 natural) {
    if (natural.x <= 0 || natural.y <= 0 || world.width <= 0 || world.height <= 0) return world;
    float scale = std::min(world.width / natural.x, world.height / natural.y);
    float w = natural.x * scale, h = natural.y * scale;
    return {world.x + (world.width - w) / 2, world.y + (world.height - h) / 2, w, h};
}

void Image::markLayout() {
    if (auto* rt = RectTransform::of(node())) LayoutRebuilder::markLayoutForRebuild(*rt);
}

void Image::setSprite(Sprite sprite) {
    if (sprite.picture == sprite_.picture && sprite.pixelRect == sprite_.pixelRect) return;
    // Read before the move below replaces the sprite; a swap between sprites of equal size then
    // skips the layout rebuild.
    Vector2 before = naturalSize();
    sprite_ = std::move(sprite);
    ++spriteRevision_;
    visibleChange();
    if (naturalSize() != before) markLayout();
}

namespace {
// Stores `value` and tells whether it differed.
template <class T>
bool assign(T& field, T value) {
    if (field == value) return false;
    field = value;
    return true;
}
}  // namespace

void Image::setType(ImageType type) {
    if (assign(type_, type)) visibleChange();
}
void Image::setPreserveAspect(bool value) {
    if (assign(preserveAspect_, value)) visibleChange();
}
void Image::setFillMethod(FillMethod method) {
    if (assign(fillMethod_, method)) visibleChange();
}
void Image::setFillAmount(float amount) {
    // Clamped before comparing, so setting 1.5 on a full image changes nothing.
    if (assign(fillAmount_, std::clamp(amount, 0.0f, 1.0f))) visibleChange();
}
void Image::setFillFromEnd(bool value) {
    if (assign(fillFromEnd_, value)) visibleChange();
}
void Image::setCornerRadius(float radius) {
    if (assign(cornerRadius_, radius)) visibleChange();
}

Vector2 Image::naturalSize() const {
    if (!sprite_.picture) return {0, 0};
    // Both sides must be positive for the part to count; otherwise the whole picture's size is
    // used.
    if (sprite_.pixelRect.width > 0 && sprite_.pixelRect.height > 0)
        return {sprite_.pixelRect.width, sprite_.pixelRect.height};
    return {sprite_.picture->unitWidth(), sprite_.picture->unitHeight()};
}

void Image::setNativeSize() {
    if (!sprite_.picture) return;
    auto* rt = RectTransform::of(node());
    if (!rt) return;
    Vector2 n = naturalSize();
    rt->setSizeWithCurrentAnchors(Axis::Horizontal, n.x);
    rt->setSizeWithCurrentAnchors(Axis::Vertical, n.y);
}

void Image::draw(std::vector<DrawCommand>& out, const Rect& world) {
    Color tint = color();
    if (tint.a <= 0) return;  // invisible touch areas cost nothing to draw
    DrawCommand cmd;
    cmd.color = tint;
    cmd.cornerRadius = cornerRadius_;
    cmd.rect = world;
    const Picture* pic = sprite_.picture.get();
    if (!pic || pic->empty()) {
        cmd.kind = DrawKind::Panel;
    } else {
        cmd.kind = DrawKind::Image;
        // A bare pointer: the command does not keep the picture alive, sprite_ does.
        cmd.picture = pic;
        cmd.contentRevision = spriteRevision_;
        // A sprite's rectangle is in layout units, like the picture's natural size.
        const float pw = pic->unitWidth(), ph = pic->unitHeight();
        const Rect& px = sprite_.pixelRect;
        // Fractions of the whole picture: x 32 and width 32 in a picture 128 wide both give 0.25.
        if (px.width > 0 && px.height > 0) cmd.uv = {px.x / pw, px.y / ph, px.width / pw, px.height / ph};
        if (preserveAspect_) cmd.rect = fitPreservingAspect(world, naturalSize());
    }
    if (type_ == ImageType::Filled) {
        cmd.fill = fillMethod_;
        cmd.fillAmount = fillAmount_;
        cmd.fillFromEnd = fillFromEnd_;
        // An empty fill leaves before push_back, so no command is issued.
        if (fillAmount_ <= 0) return;
    }
    out.push_back(cmd);
}

}  // namespace engine::ui
