// Easing curves: how a tween's progress (0..1 of its duration) maps to how far along its way the
// value is. Every curve starts at 0 and ends exactly at 1; OutBack overshoots on the way.
#pragma once

#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    OutQuad,    // fast start, slowing down
    InOutQuad,  // slow, fast, slow
    OutCubic,
    OutExpo,            // out-exponential: almost there early, a long soft landing
    OutBack,            // passes the end slightly, then settles back
    Default = OutQuad,  // what a tween uses when the caller names no ease
};

// `t` is clamped to 0..1; evaluate(e, 0) == 0 and evaluate(e, 1) == 1 exactly.
float evaluate(Ease ease, float t);

std::string_view toString(Ease ease);

}  // namespace engine
