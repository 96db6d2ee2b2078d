/*
 * Compares a take with its model and lists the notes that apply, then gives the key and Korean
 * text of each. The melody is judged by pitch range and the pace by the length of the speech
 * spans, so silence before and after the speech does not count.
 */
#include "app/speaking/ShadowingHints.h"

std::vector<ShadowingHint> shadowingHints(const PitchContour& model, const PitchContour& take, double modelSpeed) {
    std::vector<ShadowingHint> hints;
    const SpeechSpan ms = speechSpan(model), ts = speechSpan(take);
    // This guards both divisions below and gives no notes when either side is silent.
    if (ms.frames() == 0 || ts.frames() == 0 || modelSpeed <= 0) return hints;
    const double modelRange = pitchRange(model);
    if (modelRange >= ShadowingHintLimits::kMovingRange &&
        pitchRange(take) < modelRange * ShadowingHintLimits::kFlatter)
        hints.push_back(ShadowingHint::Flatter);
    // 200 model frames at speed 0.75 were heard as about 267; a take of 300 frames gives a ratio
    // of 1.125 and no note, one of 420 gives 1.575 and Slower.
    const double heard = static_cast<double>(ms.frames()) / modelSpeed;
    const double ratio = static_cast<double>(ts.frames()) / heard;
    if (ratio < ShadowingHintLimits::kFaster) hints.push_back(ShadowingHint::Faster);
    if (ratio > ShadowingHintLimits::kSlower) hints.push_back(ShadowingHint::Slower);
    return hints;
}

std::string_view hintKey(ShadowingHint hint) {
    switch (hint) {
        case ShadowingHint::Flatter: return "n_speak_hint_flat";
        case ShadowingHint::Faster: return "n_speak_hint_fast";
        case ShadowingHint::Slower: return "n_speak_hint_slow";
    }
    return "n_speak_hint_flat";
}

std::string_view hintKorean(ShadowingHint hint) {
    switch (hint) {
        case ShadowingHint::Flatter: return "억양이 모델보다 많이 평평해요. 높낮이를 따라 해 보세요.";
        case ShadowingHint::Faster: return "모델보다 훨씬 빨라요. 조금 천천히 말해 보세요.";
        case ShadowingHint::Slower: return "모델보다 훨씬 느려요. 조금 더 이어서 말해 보세요.";
    }
    return {};
}
