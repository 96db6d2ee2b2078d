/*
 * Turns pointer movement into strip positions and picks where the strip comes to rest. During a
 * drag dynamic_ stays at the last rest position, and each result is that position minus the whole
 * movement since the press, so nothing accumulates. endDrag gets no pointer: it decides from the
 * differences and the axis lock left by the last drag call.
 */
#include "engine/ui/SwipePager.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

// Only the two positions go back to zero; the current page, the axis locks and the last
// differences stay.
void SwipePager::reset() {
    init_ = {0, 0};
    dynamic_ = {0, 0};
}

// Later pages lie at negative x: three pages of 400 allow -800 to 0.
bool SwipePager::beyondEnds(float x) const {
    return x > 0 || x < -layout_.pageWidth * static_cast<float>(layout_.pageCount - 1);
}

std::optional<Vector2> SwipePager::drag(Vector2 press, Vector2 current, Vector2 strip) {
    if (beyondEnds(strip.x)) return std::nullopt;
    differenceX_ = press.x - current.x;
    // A page that fits the view does not scroll up and down.
    differenceY_ = layout_.viewHeight > layout_.pageHeight ? 0 : press.y - current.y;
    // X is tested first, so a diagonal move past the limit on both axes turns pages. The lock then
    // holds until endDrag.
    if (!lockedX_ && !lockedY_) {
        if (std::fabs(differenceX_) > kAxisLock)
            lockedX_ = true;
        else if (std::fabs(differenceY_) > kAxisLock)
            lockedY_ = true;
    }
    if (lockedX_) return Vector2{dynamic_.x - differenceX_, dynamic_.y};
    if (lockedY_) return Vector2{dynamic_.x, dynamic_.y - differenceY_};
    return dynamic_;
}

SwipePager::Glide SwipePager::endDrag(Vector2 strip) {
    Glide glide;
    glide.from = strip;
    // Without a horizontal lock, or with the strip past an end, the fraction is 0 and the page
    // stays. At width 400 a difference of 150 gives 0.375 and passes the default threshold; 100
    // gives 0.25 and glides back.
    const float fraction =
        lockedX_ && !beyondEnds(strip.x) && layout_.pageWidth > 0 ? differenceX_ / layout_.pageWidth : 0.0f;
    if (std::fabs(fraction) >= percentThreshold) {
        float target = dynamic_.x;
        if (fraction > 0) {
            target -= layout_.pageWidth;
            glide.pageChange = 1;
        } else {
            target += layout_.pageWidth;
            glide.pageChange = -1;
        }
        currentPage_ += glide.pageChange;
        glide.to = {target, dynamic_.y};
        dynamic_.x = target;
    } else {
        float targetY = strip.y;
        // The strip may rest from 0 up to `room`: content of 1000 in a view of 600 leaves 400, so
        // a strip at 450 returns to 400.
        const float room = layout_.pageHeight - layout_.viewHeight;
        if (strip.y < 0)
            targetY = init_.y;
        else if (strip.y > 0 && strip.y > room)
            targetY = init_.y + room;
        glide.to = {dynamic_.x, targetY};
        dynamic_ = glide.to;
    }
    lockedX_ = lockedY_ = false;
    return glide;
}

float SwipePager::smoothStep(float t) {
    // The clamp keeps a late frame from overshooting the glide's end. The curve starts and ends
    // slowly: 0.25 gives about 0.156.
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

Vector2 SwipePager::glideAt(const Glide& glide, float t) {
    const float s = smoothStep(t);
    return {glide.from.x + (glide.to.x - glide.from.x) * s, glide.from.y + (glide.to.y - glide.from.y) * s};
}

}  // namespace engine::ui
