// Tweens of a UI rectangle's anchored position (local units, y up): sliding panels and knobs,
// and the wrong-answer shake. They run on the node's engine's TweenManager and end by themselves
// when the rectangle is destroyed.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Handle.h"
#include "engine/tween/Ease.h"
#include "engine/tween/ShakePath.h"
#include "engine/tween/Tween.h"

namespace engine::ui {
class RectTransform;
}

namespace engine {

// From the current anchored position to `to`.
Handle<Tween> slideAnchoredPosition(ui::RectTransform& rect, Vector2 to, double duration, Ease ease = Ease::Default);
// Only x moves; y is left as it is each frame, so another tween or layout may own it.
Handle<Tween> slideAnchoredPositionX(ui::RectTransform& rect, float toX, double duration, Ease ease = Ease::Default);
// Shakes around the current anchored position and ends exactly there (see ShakeSettings).
Handle<Tween> shakeAnchoredPosition(ui::RectTransform& rect, double duration, float strength, int vibrato = 10,
                                    float randomness = 90, bool snapping = false, bool fadeOut = true,
                                    Ease ease = Ease::Default);
Handle<Tween> shakeAnchoredPosition(ui::RectTransform& rect, double duration, const ShakeSettings& settings,
                                    Ease ease = Ease::Default);

}  // namespace engine
