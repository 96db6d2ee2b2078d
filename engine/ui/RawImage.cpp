/*
 * Turns a picture, a uv rectangle and the graphic's colour into one draw command, or none when the
 * tint is fully transparent.
 */
#include "engine/ui/RawImage.h"

#include "engine/media/Picture.h"

namespace engine::ui {

void RawImage::setTexture(std::shared_ptr<const Picture> picture) {
    picture_ = std::move(picture);
    ++revision_;
    visibleChange();
}

void RawImage::setUvRect(Rect uv) {
    if (uv.x == uv_.x && uv.y == uv_.y && uv.width == uv_.width && uv.height == uv_.height) return;
    uv_ = uv;
    visibleChange();
}

void RawImage::draw(std::vector<DrawCommand>& out, const Rect& world) {
    Color tint = color();
    if (tint.a <= 0) return;
    DrawCommand cmd;
    cmd.rect = world;
    cmd.color = tint;
    if (!picture_ || picture_->empty()) {
        // Like an empty texture slot: a plain tinted rectangle.
        cmd.kind = DrawKind::Panel;
    } else {
        cmd.kind = DrawKind::Image;
        // The command gets a bare pointer, so picture_ has to keep the picture alive for as long
        // as the command is in use.
        cmd.picture = picture_.get();
        cmd.uv = uv_;
        cmd.contentRevision = revision_;
    }
    out.push_back(cmd);
}

}  // namespace engine::ui
