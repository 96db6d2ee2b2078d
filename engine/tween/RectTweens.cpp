/*
 * Describes movements of a rectangle's anchored position to the TweenManager of its engine. Each
 * call hands over the rectangle's life token, a function that reads the position and one that
 * writes it, and returns the handle the manager gives back.
 */
#include "engine/tween/RectTweens.h"

#include "engine/tween/TweenManager.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// The tween stops before touching a destroyed rectangle, so the raw pointer is never stale
// when used.
auto getter(ui::RectTransform& rect) {
    return [r = &rect] { return r->anchoredPosition(); };
}
auto setter(ui::RectTransform& rect) {
    return [r = &rect](Vector2 value) { r->setAnchoredPosition(value); };
}

}  // namespace

// No start is passed: the manager gets it only through the getter.
Handle<Tween> slideAnchoredPosition(ui::RectTransform& rect, Vector2 to, double duration, Ease ease) {
    return TweenManager::of(rect.engine())
        .to(HandleBase(rect.lifeToken()), getter(rect), setter(rect), to, duration, ease);
}

Handle<Tween> slideAnchoredPositionX(ui::RectTransform& rect, float toX, double duration, Ease ease) {
    ui::RectTransform* r = &rect;
    // The std::function types make this a tween of a single float, not of a Vector2.
    return TweenManager::of(rect.engine())
        .to(HandleBase(rect.lifeToken()), std::function<float()>([r] { return r->anchoredPosition().x; }),
            std::function<void(float)>([r](float x) {
                // y is read anew at each write: if something else moves it from 10 to 20 during
                // the slide, the next write keeps 20.
                r->setAnchoredPosition({x, r->anchoredPosition().y});
            }),
            toX, duration, ease);
}

Handle<Tween> shakeAnchoredPosition(ui::RectTransform& rect, double duration, float strength, int vibrato,
                                    float randomness, bool snapping, bool fadeOut, Ease ease) {
    // Filled by position, so the order must match the fields of ShakeSettings; the call then goes
    // to the overload below.
    return shakeAnchoredPosition(rect, duration, ShakeSettings{strength, vibrato, randomness, snapping, fadeOut}, ease);
}

Handle<Tween> shakeAnchoredPosition(ui::RectTransform& rect, double duration, const ShakeSettings& settings,
                                    Ease ease) {
    return TweenManager::of(rect.engine())
        .shake(HandleBase(rect.lifeToken()), getter(rect), setter(rect), duration, settings, ease);
}

}  // namespace engine
